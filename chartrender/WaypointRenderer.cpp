#include "WaypointRenderer.h"

#include "Context.h"
#include "WaypointElement.h"
#include "chartTexture.h"
#include "utf8.h"

namespace {

constexpr double WAYPOINTS_HIDDEN_ABOVE = 15;
constexpr double ALL_PUBLIC_UP_TO = 0.3;
constexpr double REPORTING_POINTS_BELOW = 1.0;
constexpr double LABELS_OFF_AIRWAYS_UP_TO = 0.075;
constexpr float WAYPOINT_SYMBOL_SCALE = 0.75f;
constexpr unsigned char PUBLIC = 8;
constexpr unsigned char REPORTING_POINT = 16;

}  // namespace

WaypointRenderer::WaypointRenderer(Context* ctx, const ChartRenderServices& renderServices)
    : APointRenderer(ctx, renderServices) {
  irr::video::ITexture* waypoint = loadChartTexture(ctx, "media/waypoint.png");
  // Black and dark teal on the light grey box of the dark style.
  styles[DARK] = {waypoint, loadChartTexture(ctx, "media/reppoint.png"), 1.0f, irr::video::SColor(0xff000000),
                  irr::video::SColor(0xff00545a), 1.0f, irr::video::SColor(0xffc8c8c8), true};
  styles[LIGHT] = {waypoint, loadChartTexture(ctx, "media/icaoRP.png"), 0.85f, irr::video::SColor(0xff000102),
                   irr::video::SColor(0xff0012b4), 0.8f, irr::video::SColor(0xffc8c8c8), false};
  styles[LIGHT_OVER_MAP_TILES] = styles[LIGHT];
}

APointRenderer::Usage WaypointRenderer::usageOf(const WaypointElement& waypoint) {
  return {waypoint.highAltUsage, waypoint.lowAltUsage, waypoint.usedByAirways};
}

bool WaypointRenderer::shallDrawWaypoint(int index, IMap2D* map, bool reportingPoint, const Usage& usage,
                                         bool isPublic) const {
  if (index < 0) return true;
  const double area = map->getCurrentDegAreaOverScreenArea();
  if (area > WAYPOINTS_HIDDEN_ABOVE) return false;
  if (area <= ALL_PUBLIC_UP_TO || (reportingPoint && area < REPORTING_POINTS_BELOW))
    return isPublic || usage.airways || isTarget(index);
  return isTarget(index) || isOnShownAirway(usage, map->getOptions().lowIFR, map->getOptions().highIFR);
}

bool WaypointRenderer::hlp_isRenderable3D(IMap3D* map, bool procedureTarget, bool isPublic, const Usage& usage) {
  if (procedureTarget) return true;
  const IMap3D::Options& options = map->getOptions();
  return isPublic && (options.standAlone || isOnShownAirway(usage, options.lowIFR, options.highIFR));
}

bool WaypointRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  const auto bits = static_cast<unsigned char>(summary[1]);
  return shallDrawWaypoint(index, map, (bits & REPORTING_POINT) != 0, APointRenderer::usageOf(summary),
                           (bits & PUBLIC) != 0);
}

bool WaypointRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  return hlp_isRenderable3D(map, isTarget(index), (static_cast<unsigned char>(summary[1]) & PUBLIC) != 0,
                            APointRenderer::usageOf(summary));
}

void WaypointRenderer::render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {
  auto& waypoint = *static_cast<WaypointElement*>(element);
  if (!shallDrawWaypoint(index, map, waypoint.isReportingPoint, usageOf(waypoint), waypoint.isPublic) ||
      !map->isInside(waypoint.position, 0, 0, toRTT))
    return;
  if (selected) drawHalo(map, waypoint.position, toRTT, 2.0);
  const Style& style = styles[services.style2D()];
  if (waypoint.isPublic) {
    map->drawSingleMapElement(index, waypoint.isReportingPoint ? style.reportingPoint : style.waypoint,
                              waypoint.position, toRTT, nullptr, WAYPOINT_SYMBOL_SCALE * style.symbolScale, false);
  }
  if (map->handleOneTimeRenderLock(index, selected) || selected || !waypoint.isPublic) return;
  const bool labelled = waypoint.isReportingPoint || isTarget(index) || waypoint.usedByAirways ||
                        map->getCurrentDegAreaOverScreenArea() <= LABELS_OFF_AIRWAYS_UP_TO;
  if (!labelled) return;
  const double clearance = WAYPOINT_SYMBOL_SCALE * style.symbolScale * map->getSymbolSize();
  map->addRGDText(convertUtf8ToWString(waypoint.identifier), waypoint.position, 0,
                  waypoint.isReportingPoint ? style.reportingPointLabelColor : style.labelColor, clearance, clearance,
                  style.border ? &style.borderColor : nullptr, false, style.labelScale, style.border, false, 1.0f);
}

bool WaypointRenderer::isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                                     const irr::core::vector2d<int>& pointer) {
  const auto& waypoint = *static_cast<WaypointElement*>(element);
  return shallDrawWaypoint(index, map, waypoint.isReportingPoint, usageOf(waypoint), waypoint.isPublic) &&
         isOverSymbol(map, waypoint.position, pointer);
}

void WaypointRenderer::render3D(IChartElement* element, IMap3D* map, int index) {
  const auto& waypoint = *static_cast<WaypointElement*>(element);
  if (!hlp_isRenderable3D(map, isTarget(index), waypoint.isPublic, usageOf(waypoint))) return;
  renderLabel3D(element, map, irr::video::SColor(0xff646464));
}

float WaypointRenderer::renderSketch(IChartElement* element, irr::core::rect<int> area) {
  const Style& style = styles[services.style2D()];
  return drawSquareSketch(static_cast<WaypointElement*>(element)->isReportingPoint ? style.reportingPoint
                                                                                  : style.waypoint,
                          area);
}

int WaypointRenderer::getSelectPriority(IChartElement* element) {
  return static_cast<WaypointElement*>(element)->isPublic ? 102310 : 101910;
}

std::string WaypointRenderer::getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
  return "WPT: " + static_cast<WaypointElement*>(element)->identifier;
}

void WaypointRenderer::getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                                 units::UnitConverter* units) {
  title = convertUtf8ToWString(static_cast<WaypointElement*>(element)->identifier);
  subtitle = L"Waypoint";
}
