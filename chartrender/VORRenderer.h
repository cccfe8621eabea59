#ifndef VANTREL_VORRENDERER_H
#define VANTREL_VORRENDERER_H

#include "ARadioStationRenderer.h"

#include <SColor.h>

// Draws VOR, VOR/DME, VORTAC and TACAN stations: the symbol of the station type with the ident as
// label on the map (all stations up to a middle zoom, further out those on airways of a shown
// layer), a blue box with the ident in the 3D view, the symbol as sketch; the pointer test and
// the texts with frequency and TACAN channel.
class VORRenderer : public ARadioStationRenderer {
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

  int getPriority(IChartElement* element) override { return 1000; }
  int getSelectPriority(IChartElement* element) override { return 102410; }
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // The symbol of the station type; a type outside the table gets the plain VOR's.
  irr::video::ITexture* getTypeTexture(int vorType) const;
  // "VORTAC", "VOR/DME", "TACAN", else "VOR".
  static const char* typeWord(int vorType);

 protected:
  Symbol symbolOf(const ANavaidElement& navaid) const override;
  std::optional<LabelStyle> identStyleOf(int index, IMap2D* map, const ANavaidElement& navaid) const override;

 private:
  irr::video::ITexture* vorTexture;
  irr::video::ITexture* vordmeTexture;
  irr::video::ITexture* vortacTexture;
  irr::video::ITexture* tacanTexture;
};

#endif
