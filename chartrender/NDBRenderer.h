#ifndef VANTREL_NDBRENDERER_H
#define VANTREL_NDBRENDERER_H

#include "APointRenderer.h"

#include <SColor.h>

class NDBElement;

// Draws non-directional beacons as the VOR renderer draws its stations, with one symbol per chart
// style, a lower zoom up to which every beacon shows, no tint, other colours and the texts with the
// frequency in kHz.
class NDBRenderer : public APointRenderer {
 public:
  // The look in one chart style.
  struct Style {
    irr::video::ITexture* symbol;
    float symbolScale;
    irr::video::SColor labelColor;
    float labelScale;
    irr::video::SColor borderColor;
    bool border;
  };

  explicit NDBRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override;
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 900; }
  int getSelectPriority(IChartElement* element) override { return 102210; }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  const Style& getStyle(int style2D) const { return styles[style2D]; }

 private:
  bool isVisible2D(int index, IMap2D* map, const NDBElement& ndb) const;

  Style styles[STYLE_COUNT];
};

#endif
