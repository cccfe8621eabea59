/*
 * Decides which waypoints show at a given zoom and how their symbol and ident look. The two
 * isPotentiallyRenderable methods work from the summary bytes alone, while symbolOf and
 * identStyleOf need the full element. The constructor fills the styles table, and these last two
 * pick their entry from it with services.style2D() on each call, so a change of chart style needs
 * no reload.
 */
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
    : ANavaidRenderer(ctx, renderServices, irr::video::SColor(0xff646464)) {
  irr::video::ITexture* waypoint = loadChartTexture(ctx, "media/waypoint.png");
  // Black and dark teal on the light grey box of the dark style.
  styles[DARK] = {waypoint, loadChartTexture(ctx, "media/reppoint.png"), 1.0f,
                  {irr::video::SColor(0xff000000), 1.0f, irr::video::SColor(0xffc8c8c8), true},
                  irr::video::SColor(0xff00545a)};
  styles[LIGHT] = {waypoint, loadChartTexture(ctx, "media/icaoRP.png"), 0.85f,
                   {irr::video::SColor(0xff000102), 0.8f, irr::video::SColor(0xffc8c8c8), false},
                   irr::video::SColor(0xff0012b4)};
  // A plain copy, so it must come after the LIGHT entry is complete; both entries then share the
  // same texture pointers.
  styles[LIGHT_OVER_MAP_TILES] = styles[LIGHT];
}

bool WaypointRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  // Custom elements leave here before the summary is read and before any zoom limit applies.
  if (index < 0) return true;
  const double area = map->getCurrentDegAreaOverScreenArea();
  // This comes before the target tests, so above 15 even a target is hidden on the map.
  if (area > WAYPOINTS_HIDDEN_ABOVE) return false;
  const auto bits = static_cast<unsigned char>(summary[1]);
  const Usage usage = usageOf(summary);
  // At an area of 0.2 any public waypoint passes; at 0.5 a public one needs the reporting point
  // bit, or else falls through to the airway test below. At exactly 1.0 reporting points have
  // already lost this exemption.
  if (area <= ALL_PUBLIC_UP_TO || ((bits & REPORTING_POINT) != 0 && area < REPORTING_POINTS_BELOW))
    return (bits & PUBLIC) != 0 || usage.airways || isTarget(index);
  return isTarget(index) || isOnShownAirway(usage, map->getOptions().lowIFR, map->getOptions().highIFR);
}

bool WaypointRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  if (isTarget(index)) return true;
  const IMap3D::Options& options = map->getOptions();
  const bool isPublic = (static_cast<unsigned char>(summary[1]) & PUBLIC) != 0;
  // Unlike on the map, being on an airway is not enough here: the public bit is required unless
  // the waypoint is a target.
  return isPublic && (options.standAlone || isOnShownAirway(usageOf(summary), options.lowIFR, options.highIFR));
}

ANavaidRenderer::Symbol WaypointRenderer::symbolOf(const ANavaidElement& navaid) const {
  const auto& waypoint = static_cast<const WaypointElement&>(navaid);
  const Style& style = styles[services.style2D()];
  // The two scales multiply: 0.75 times 0.85 gives 0.6375 in the light styles, 0.75 in the dark
  // one.
  return {waypoint.isReportingPoint ? style.reportingPoint : style.waypoint, WAYPOINT_SYMBOL_SCALE * style.symbolScale,
          std::nullopt, irr::video::SColor(0xffffffff), waypoint.isPublic};
}

std::optional<APointRenderer::LabelStyle> WaypointRenderer::identStyleOf(int index, IMap2D* map,
                                                                         const ANavaidElement& navaid) const {
  const auto& waypoint = static_cast<const WaypointElement&>(navaid);
  const bool labelled = waypoint.isReportingPoint || isTarget(index) || waypoint.usedByAirways ||
                        map->getCurrentDegAreaOverScreenArea() <= LABELS_OFF_AIRWAYS_UP_TO;
  if (!labelled) return std::nullopt;
  const Style& style = styles[services.style2D()];
  // Works on a copy, so the reporting point colour does not leak into the shared style entry.
  LabelStyle label = style.label;
  if (waypoint.isReportingPoint) label.color = style.reportingPointLabelColor;
  return label;
}

int WaypointRenderer::getSelectPriority(IChartElement* element) {
  // Both values lie above the highest result of airspaceSelectPriority, 101500, so waypoints
  // outrank airspaces.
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
