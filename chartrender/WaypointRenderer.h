#ifndef VANTREL_WAYPOINTRENDERER_H
#define VANTREL_WAYPOINTRENDERER_H

#include "APointRenderer.h"

#include <SColor.h>

class WaypointElement;

// Draws named waypoints and reporting points: public ones with a symbol and their ident on the
// map (reporting points and waypoints near at hand also off the airways), a grey box with the
// ident in the 3D view; non-public ones only as targets of the pointer and of the selection halo.
// The user's own waypoints show at every zoom.
class WaypointRenderer : public APointRenderer {
 public:
  // The look in one chart style.
  struct Style {
    irr::video::ITexture* waypoint;
    irr::video::ITexture* reportingPoint;
    float symbolScale;
    irr::video::SColor labelColor;
    irr::video::SColor reportingPointLabelColor;
    float labelScale;
    irr::video::SColor borderColor;
    bool border;
  };

  explicit WaypointRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override;
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 800; }
  int getSelectPriority(IChartElement* element) override;
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // The map's rule; custom elements (negative index) show at every zoom.
  bool shallDrawWaypoint(int index, IMap2D* map, bool reportingPoint, const Usage& usage, bool isPublic) const;
  // The 3D view's rule: targets, and public waypoints in a stand-alone view or on an airway of a
  // shown layer.
  static bool hlp_isRenderable3D(IMap3D* map, bool procedureTarget, bool isPublic, const Usage& usage);
  const Style& getStyle(int style2D) const { return styles[style2D]; }

 private:
  static Usage usageOf(const WaypointElement& waypoint);

  Style styles[STYLE_COUNT];
};

#endif
