/*
 * Carries the view's options between an ini section and memory, describes them for the settings
 * form and fills the filter for four numbered profiles. Tables pair each key with a pointer to its
 * member, so reading and writing the filter flags share one list. Numbers are clamped both when a
 * section is read and when the stored text is corrected, so a value edited by hand still reaches
 * the view within its limits.
 */
#include "Map3DOptions.h"

#include "IniFile.h"
#include "iniSection.h"

#include <algorithm>

namespace {

using Flag = bool IMap3D::Options::*;

// The filter flags by their keys, in the order the view writes them.
const std::pair<const char*, Flag> FILTER_KEYS[] = {
    {"terrain", &IMap3D::Options::terrain},   {"lowObstacles", &IMap3D::Options::lowObstacles},
    {"privateAirports", &IMap3D::Options::privateAirports}, {"heliports", &IMap3D::Options::heliports},
    {"glider", &IMap3D::Options::glider},     {"closed", &IMap3D::Options::closed},
    {"lowIFR", &IMap3D::Options::lowIFR},     {"highIFR", &IMap3D::Options::highIFR},
    {"standAlone", &IMap3D::Options::standAlone}};

// Ties an ini key to its int member and to its limits, an array holding the lower bound first and
// the upper bound second, as std::clamp needs them.
struct RangeKey {
  const char* key;
  int Map3DOptions::*value;
  const int* limits;
};

const RangeKey RANGE_KEYS[] = {{"speedRange", &Map3DOptions::speedRange, Map3DOptionLimits::SPEED},
                               {"altRange", &Map3DOptions::altRange, Map3DOptionLimits::ALTITUDE},
                               {"vSpeedRange", &Map3DOptions::vSpeedRange, Map3DOptionLimits::VERTICAL_SPEED},
                               {"trackRange", &Map3DOptions::trackRange, Map3DOptionLimits::TRACK}};

constexpr const char* RATIO_KEY = "pfdVertRatio";

double clampedRatio(double ratio) {
  return std::clamp(ratio, Map3DOptionLimits::BAR_RATIO[0], Map3DOptionLimits::BAR_RATIO[1]);
}

// Matching is exact and case counts: "hovering", like any other unlisted text, gives NORMAL. The
// names have to agree with the choices in the form descriptor.
Map3DFlavor flavorOfName(const std::string& name) {
  if (name == "Hovering") return Map3DFlavor::HOVERING;
  if (name == "Turnable") return Map3DFlavor::TURNABLE;
  return Map3DFlavor::NORMAL;
}

}  // namespace

Map3DOptions readMap3DOptions(const IniFile& ini, const std::string& section) {
  Map3DOptions options;
  options.flavor = flavorOfName(ini.get(section, "flavor"));
  const std::pair<const char*, bool Map3DOptions::*> flags[] = {
      {"useSkyBox", &Map3DOptions::useSkyBox},         {"renderSpeedBar", &Map3DOptions::renderSpeedBar},
      {"renderAltBar", &Map3DOptions::renderAltBar},   {"renderVSpeedBar", &Map3DOptions::renderVSpeedBar},
      {"renderTrackBar", &Map3DOptions::renderTrackBar}, {"renderBank", &Map3DOptions::renderBank},
      {"renderTrueMagHeading", &Map3DOptions::renderTrueMagHeading},
      {"renderTrueAirspeed", &Map3DOptions::renderTrueAirspeed}};
  // A flag whose key is absent is off here, even where the form descriptor carries 1 for it. Radar
  // and tunnel below are the exceptions and default to on.
  for (const auto& [key, flag] : flags) options.*flag = getFromIniSection(ini, section, key, false);
  options.renderRadar = getFromIniSection(ini, section, "renderRadar", true);
  options.filter.renderTunnel = getFromIniSection(ini, section, "renderTunnel", true);
  options.pfdVertRatio = clampedRatio(getFromIniSection(ini, section, RATIO_KEY, options.pfdVertRatio));
  for (const RangeKey& range : RANGE_KEYS) {
    // The member's initial value serves as the default for an absent key, and it passes through
    // the clamp as well.
    const int stored = getFromIniSection(ini, section, range.key, options.*range.value);
    options.*range.value = std::clamp(stored, range.limits[0], range.limits[1]);
  }
  for (const auto& [key, flag] : FILTER_KEYS) options.filter.elements.*flag = getFromIniSection(ini, section, key, false);
  return options;
}

void clampStoredMap3DRanges(IniFile& ini, const std::string& section) {
  const auto& stored = ini.getSection(section);
  for (const RangeKey& range : RANGE_KEYS) {
    // An absent key is skipped rather than written, so it stays absent and the reader goes on
    // using its own default. Without this check the fallback 0 would be clamped and stored as if
    // it had been chosen.
    if (!stored.count(range.key)) continue;
    const int value = std::clamp(getFromIniSection(ini, section, range.key, 0), range.limits[0], range.limits[1]);
    ini.set(section, range.key, convertToString(value));
  }
  if (stored.count(RATIO_KEY)) {
    ini.set(section, RATIO_KEY, convertToString(clampedRatio(getFromIniSection(ini, section, RATIO_KEY, 0.0))));
  }
}

// Writes the filter flags, the tunnel and the two heading and airspeed choices as "1" or "0".
// Flavor, bars, radar and ranges are not touched, so their stored values survive.
void writeMap3DRuntimeOptions(IniFile& ini, const std::string& section, const Map3DFilter& filter,
                              bool renderTrueMagHeading, bool renderTrueAirspeed) {
  auto put = [&](const char* key, bool on) { ini.set(section, key, on ? "1" : "0"); };
  for (const auto& [key, flag] : FILTER_KEYS) put(key, filter.elements.*flag);
  put("renderTrueMagHeading", renderTrueMagHeading);
  put("renderTrueAirspeed", renderTrueAirspeed);
  put("renderTunnel", filter.renderTunnel);
}

// Each entry holds a key, a label, a value and a type, separated by commas and ended by a
// semicolon, which is why the semicolons between the flavor choices are escaped. The keys have to
// match those the reader uses, or a setting made in the form would have no effect. The string is
// built on the first call and then shared.
const std::wstring& map3DOptionsDescriptor() {
  static const std::wstring descriptor =
      L"flavor,Flavor:,Normal\\;Hovering\\;Turnable,ONE_OF;"
      L"useSkyBox,Skybox,1,BOOLEAN;"
      L"renderSpeedBar,Render SpeedBar,1,BOOLEAN;"
      L"renderAltBar,Render AltitudeBar,1,BOOLEAN;"
      L"renderVSpeedBar,Render VerticalSpeedBar,1,BOOLEAN;"
      L"renderTrackBar,Render Track/BearingBar,1,BOOLEAN;"
      L"renderBank,Render Bank Angle / Lateral Acceleration,1,BOOLEAN;"
      L"renderRadar,Render Radar if available,1,BOOLEAN;"
      L"renderTunnel,Render Tunnel in the Sky (Procedures),1,BOOLEAN;"
      L"pfdVertRatio,Aspect Ratio of vertical PFD bars: ,0.3,DOUBLE;"
      L"speedRange,Speedrange of the SpeedBar [Knots]:,40,INT;"
      L"altRange,Altituderange of the AltitudeBar [feet]:,400,INT;"
      L"vSpeedRange,Verical Speedrange of the Vertical SpeedBar [feet/min]: ,400,INT;"
      L"trackRange,Range in degrees of the Track/BearingBar: ,40,INT;"
      L"terrain,Terrain & Obstacles,1,BOOLEAN;"
      L"lowObstacles,Low Obstacles,0,BOOLEAN;"
      L"privateAirports,Private Airports,0,BOOLEAN;"
      L"heliports,Heliports,0,BOOLEAN;"
      L"lowIFR,Low IFR Fixes,1,BOOLEAN;"
      L"highIFR,High IFR Fixes,0,BOOLEAN;"
      L"standAlone,standalone Fixes,0,BOOLEAN;"
      L"glider,Render UL/Gliderports,0,BOOLEAN;"
      L"closed,Render Closed Airports,0,BOOLEAN;"
      L"renderTrueMagHeading,Render True/Mag. Heading,0,BOOLEAN;"
      L"renderTrueAirspeed,Render True Airspeed (if available),1,BOOLEAN;";
  return descriptor;
}

// A profile outside 1 to 4 returns false and leaves the caller's filter as it was. For a valid one
// the filter is replaced as a whole, so no earlier choice carries over.
bool map3DProfileFilter(int profile, Map3DFilter& filter) {
  if (profile < 1 || profile > 4) return false;
  filter = Map3DFilter();
  IMap3D::Options& e = filter.elements;
  // The values fill the members in their order of declaration, so reordering the struct would
  // change which flag is switched on here.
  e = IMap3D::Options{true, false, false, false, false, false, false, false, false};
  // Profile 1 adds private airports and glider, 3 adds lowIFR and 4 adds highIFR, while profile 2
  // leaves these four off.
  e.privateAirports = e.glider = profile == 1;
  e.lowIFR = profile == 3;
  e.highIFR = profile == 4;
  filter.renderTunnel = true;
  return true;
}
