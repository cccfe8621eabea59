#ifndef VANTREL_VORRENDERER_H
#define VANTREL_VORRENDERER_H

#include "APointRenderer.h"

#include <SColor.h>

class VORElement;

// Draws VOR, VOR/DME, VORTAC and TACAN stations: the symbol of the station type with the ident as
// label on the map (all stations up to a middle zoom, further out those on airways of a shown
// layer), a blue box with the ident in the 3D view, the symbol as sketch; the pointer test and
// the texts with frequency and TACAN channel.
class VORRenderer : public APointRenderer {
 public:
  // The look in one chart style.
  struct Style {
    irr::video::SColor symbolTint;
    float symbolScale;
    irr::video::SColor labelColor;
    float labelScale;
    irr::video::SColor borderColor;
    bool border;
  };
  static const Style vstyle[STYLE_COUNT];

  explicit VORRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override;
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 1000; }
  int getSelectPriority(IChartElement* element) override { return 102410; }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // The symbol of the station type; a type outside the table gets the plain VOR's.
  irr::video::ITexture* getTypeTexture(int vorType) const;
  // "VORTAC", "VOR/DME", "TACAN", else "VOR".
  static const char* typeWord(int vorType);

 private:
  bool isVisible2D(int index, IMap2D* map, const VORElement& vor) const;

  irr::video::ITexture* vorTexture;
  irr::video::ITexture* vordmeTexture;
  irr::video::ITexture* vortacTexture;
  irr::video::ITexture* tacanTexture;
};

#endif
