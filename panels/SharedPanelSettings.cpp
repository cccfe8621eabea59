/*
 * Reads the shared general keys from the ini file and keeps the point the maps show each other,
 * asking for a redraw when it changes.
 */
#include "SharedPanelSettings.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "redrawRequest.h"
#include "stringUtils.h"

namespace {

ISharedPanelSettings::TerrainDetailLevel terrainDetailOf(const std::string& text) {
  // The match is exact, so "high" in small letters gives LOW like other unknown text.
  if (text == "MEDIUM") return ISharedPanelSettings::MEDIUM;
  if (text == "HIGH") return ISharedPanelSettings::HIGH;
  return ISharedPanelSettings::LOW;
}

}  // namespace

void SharedPanelSettings::readGeneralKeys(const IniFile& ini) {
  // Emptied first, so that a reload replaces the list instead of adding to it.
  irrelevantAirspaces.clear();
  for (const std::string& part : parseSeparatedString(ini.get("", "blacklist"), ',', false)) {
    diag("irrelevantAirspaces: %s\n", part.c_str());
    irrelevantAirspaces.insert(stripSpaces(part));
  }
  drawFPS = getFromIniSection(ini, "", "drawFPS", 0) != 0;
  terrainDetailLevel = terrainDetailOf(ini.get("", "terrainDetailLevel"));
}

void SharedPanelSettings::setInterestingPoint(ChartPosition* point) {
  // The map sets the point in every frame it draws: only a change is worth another frame.
  const bool same = point ? hasInterestingPoint && point->longitude == interestingPoint.longitude &&
                                point->latitude == interestingPoint.latitude
                          : !hasInterestingPoint;
  // The comparison has to come before the fields below are overwritten, as it reads the old point.
  if (!same) requestRedraw();
  hasInterestingPoint = point != nullptr;
  if (point) interestingPoint = *point;
}
