#ifndef VANTREL_WAYPOINTRENDERER_H
#define VANTREL_WAYPOINTRENDERER_H

#include "ANavaidRenderer.h"

#include <SColor.h>

// Draws named waypoints and reporting points: public ones with a symbol and their ident on the
// map (reporting points and waypoints near at hand also off the airways), a grey box with the
// ident in the 3D view; non-public ones only as targets of the pointer and of the selection halo.
// The user's own waypoints show at every zoom.
class WaypointRenderer : public ANavaidRenderer {
 public:
  // The look in one chart style.
  struct Style {
    irr::video::ITexture* waypoint;
    irr::video::ITexture* reportingPoint;
    float symbolScale;
    // The waypoints' label; reporting points' differs in colour.
    LabelStyle label;
    irr::video::SColor reportingPointLabelColor;
  };

  explicit WaypointRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  int getPriority(IChartElement* element) override { return 800; }
  int getSelectPriority(IChartElement* element) override;
  // The map's rule; custom elements (negative index) show at every zoom.
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  // The 3D view's rule: targets, and public waypoints in a stand-alone view or on an airway of a
  // shown layer.
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override;
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

 protected:
  Symbol symbolOf(const ANavaidElement& navaid) const override;
  std::optional<LabelStyle> identStyleOf(int index, IMap2D* map, const ANavaidElement& navaid) const override;

 private:
  Style styles[STYLE_COUNT];
};

#endif
