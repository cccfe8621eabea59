#ifndef VANTREL_NDBRENDERER_H
#define VANTREL_NDBRENDERER_H

#include "ARadioStationRenderer.h"

#include <SColor.h>

// Draws non-directional beacons as the VOR renderer draws its stations, with one symbol per chart
// style, a lower zoom up to which every beacon shows, no tint, other colours and the texts with the
// frequency in kHz.
class NDBRenderer : public ARadioStationRenderer {
 public:
  // The look in one chart style.
  struct Style {
    irr::video::ITexture* symbol;
    float symbolScale;
    LabelStyle label;
  };

  explicit NDBRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  int getPriority(IChartElement* element) override { return 900; }
  int getSelectPriority(IChartElement* element) override { return 102210; }
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

 protected:
  Symbol symbolOf(const ANavaidElement& navaid) const override;
  std::optional<LabelStyle> identStyleOf(int index, IMap2D* map, const ANavaidElement& navaid) const override;

 private:
  Style styles[STYLE_COUNT];
};

#endif
