/*
 * Filters radio stations for the map and the 3D view and builds their title. Both filters let a
 * flight plan target through before any other test, and both fall back on the airway usage read
 * from the summary.
 */
#include "ARadioStationRenderer.h"

#include "utf8.h"

namespace {

constexpr double STATIONS_HIDDEN_ABOVE = 30;

}  // namespace

ARadioStationRenderer::ARadioStationRenderer(Context* ctx, const ChartRenderServices& renderServices,
                                             double shownUpTo, irr::video::SColor boxColour)
    : ANavaidRenderer(ctx, renderServices, boxColour), allUpTo(shownUpTo) {}

bool ARadioStationRenderer::isPotentiallyRenderable(int index, IMap2D* map, const char* summary) {
  if (isTarget(index)) return true;
  const double area = map->getCurrentDegAreaOverScreenArea();
  if (area > STATIONS_HIDDEN_ABOVE) return false;
  // With a limit of 5, a measure of 4 shows every station, 12 only those on a shown airway and 31
  // none but targets.
  if (area <= allUpTo) return true;
  return isOnShownAirway(usageOf(summary), map->getOptions().lowIFR, map->getOptions().highIFR);
}

bool ARadioStationRenderer::isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) {
  const IMap3D::Options& options = map->getOptions();
  return isTarget(index) || options.standAlone || isOnShownAirway(usageOf(summary), options.lowIFR, options.highIFR);
}

std::wstring ARadioStationRenderer::stationTitle(const std::string& ident, const std::string& name) {
  std::wstring title;
  if (!ident.empty()) title = convertUtf8ToWString(ident) + L" ";
  return title + convertUtf8ToWString(name);
}
