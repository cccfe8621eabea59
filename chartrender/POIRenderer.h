#ifndef VANTREL_POIRENDERER_H
#define VANTREL_POIRENDERER_H

#include "APointRenderer.h"

#include <SColor.h>

#include <string>

class POIElement;

// Draws the points of interest of the background map (places from countries to hamlets, islands,
// seas, peaks, volcanoes, lakes) on the map only: an icon and a name label whose look, zoom limits
// and colours follow the type and the chart style; long names are broken onto two lines and peaks
// carry their elevation. A type outside the table is never drawn.
class POIRenderer : public APointRenderer {
 public:
  static constexpr int TYPE_COUNT = 25;
  // The look of one type in one chart style.
  struct Entry {
    irr::video::ITexture* icon = nullptr;
    irr::video::SColor iconColor;
    // Stored with the label of a peak's elevation.
    float elevationLabel = 0;
    irr::video::SColor labelColor;
  };
  // The type's word in selection lists.
  static const char* const type2label[TYPE_COUNT];
  // The largest zoom measure at which the type, and its label, are drawn.
  static const double poiDAOSA[TYPE_COUNT];
  static const double poiTextDAOSA[TYPE_COUNT];
  // The icon's scale, also the label's clearance in symbol sizes.
  static const float poiScale[TYPE_COUNT];

  explicit POIRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 250; }
  int getSelectPriority(IChartElement* element) override { return 0; }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;

  // Whether the type (any value, a table index only from 0 to 24) is drawn with the map's options
  // at its zoom.
  static bool isVisible(int type, IMap2D* map);
  // The label: a long name broken at a blank, hyphen or low line near its 14th character (or cut,
  // ended with ".."), and for peaks and volcanoes a known elevation in the user's unit on a line
  // of its own (then withElevation is set).
  static std::wstring labelText(const std::wstring& name, int type, int elevation, const units::UnitConverter* units,
                                bool& withElevation);
  const Entry& getEntry(int style2D, int type) const { return styles[style2D][type]; }

 private:
  irr::video::ITexture* poiTexture;
  irr::video::ITexture* icaoPoiTexture;
  irr::video::ITexture* peakTexture;
  Entry styles[STYLE_COUNT][TYPE_COUNT];
};

#endif
