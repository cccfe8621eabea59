/*
 * Translates a panel's options between the MapPanelOptions record and the text keys of an ini
 * section. One table of keys drives both reading and writing, so the two can't drift apart; the
 * text size and the background kind are handled after the loop because they need their own
 * conversion. The settings form's descriptor is a separate list that has to use the same key
 * names. Reading overwrites every option in the table, so the record's own initial values don't
 * stand in for missing keys.
 */
#include "MapPanelOptions.h"

#include "IniFile.h"
#include "convertTo.h"
#include "iniSection.h"

#include <algorithm>
#include <limits>

namespace {

// One stored option: a flag of the record, a yes/no or a whole number of the options.
struct OptionKey {
  // The name in the ini section. Renaming it cuts off values already stored under the old name,
  // and the descriptor below must be changed with it.
  const char* key;
  // Exactly one of the three member pointers is set in each entry. writeMapPanelOptions depends on
  // it: it dereferences yesNo without a test once number and flag are null.
  bool MapOptionFlags::*flag;
  bool MapPanelOptions::*yesNo;
  int MapPanelOptions::*number;
};

// These two builders leave the other pointers null, which keeps the rule of one target per entry.
constexpr OptionKey flagKey(const char* key, bool MapOptionFlags::*flag) { return {key, flag, nullptr, nullptr}; }
constexpr OptionKey numberKey(const char* key, int MapPanelOptions::*number) { return {key, nullptr, nullptr, number}; }

// textSize and bgType are stored in their own forms.
const OptionKey optionKeys[] = {
    {"drawNose", nullptr, &MapPanelOptions::drawNose, nullptr},
    numberKey("noseLength", &MapPanelOptions::noseLength),
    flagKey("terrainEnable", &MapOptionFlags::terrainEnable),
    flagKey("lowObstacles", &MapOptionFlags::lowObstacles),
    flagKey("chartElements", &MapOptionFlags::chartElements),
    flagKey("descriptions", &MapOptionFlags::descriptions),
    flagKey("privateAirports", &MapOptionFlags::privateAirports),
    flagKey("heliports", &MapOptionFlags::heliports),
    flagKey("glider", &MapOptionFlags::glider),
    flagKey("closed", &MapOptionFlags::closed),
    flagKey("succeedingProcedures", &MapOptionFlags::succeedingProcedures),
    flagKey("lowIFR", &MapOptionFlags::lowIFR),
    flagKey("highIFR", &MapOptionFlags::highIFR),
    flagKey("airways", &MapOptionFlags::airways),
    flagKey("airspaces", &MapOptionFlags::airspaces),
    flagKey("taxiways", &MapOptionFlags::taxiways),
    flagKey("highways", &MapOptionFlags::highways),
    flagKey("railways", &MapOptionFlags::railways),
    flagKey("water", &MapOptionFlags::water),
    flagKey("coastlines", &MapOptionFlags::coastlines),
    flagKey("countryborders", &MapOptionFlags::countryborders),
    flagKey("pois", &MapOptionFlags::pois),
    flagKey("cities", &MapOptionFlags::cities),
    flagKey("peaks", &MapOptionFlags::peaks),
    numberKey("airspacesBelow", &MapPanelOptions::airspacesBelow),
    numberKey("trafficFilterAlt", &MapPanelOptions::trafficFilterAlt),
    flagKey("irrelevant", &MapOptionFlags::irrelevant),
    flagKey("marks", &MapOptionFlags::marks),
};

// Indexed by IMap2D::BgType, so the order must follow the enum. These are the texts in the stored
// sections: a changed one would make existing entries read as VFR.
const char* const backgroundNames[] = {"vfr", "low ifr", "high ifr", "none", "auto"};

// Cities and peaks are drawn unless a panel says otherwise.
bool drawnWhenMissing(const OptionKey& option) {
  // Entries that aren't flags have a null pointer here, which equals neither member, so their
  // default is 0.
  return option.flag == &MapOptionFlags::cities || option.flag == &MapOptionFlags::peaks;
}

}  // namespace

MapPanelOptions readMapPanelOptions(const IniFile& ini, const std::string& section) {
  MapPanelOptions options;
  for (const OptionKey& option : optionKeys) {
    // Flags and numbers are both read as whole numbers; only the target decides whether the value
    // is kept or reduced to true or false.
    const int value = getFromIniSection(ini, section, option.key, drawnWhenMissing(option) ? 1 : 0);
    if (option.flag) options.flags.*option.flag = value != 0;
    if (option.yesNo) options.*option.yesNo = value != 0;
    if (option.number) options.*option.number = value;
  }
  // A size beyond what a float holds is taken as the largest one rather than narrowed undefined.
  const double textSize = getFromIniSection(ini, section, "textSize", 1.0);
  // The limits are symmetric, so a stored 1e300 becomes about 3.4e38 and -1e300 its negative.
  const double largest = std::numeric_limits<float>::max();
  options.textSize = static_cast<float>(std::clamp(textSize, -largest, largest));
  // Replaces the record's initial AUTO in any case: a text that names no kind gives VFR.
  options.bgType = backgroundOfName(ini.get(section, "bgType"));
  // The loop has stored the raw number, so the limit is applied afterwards: 5000 becomes 1000 and
  // -3 becomes 0.
  options.noseLength = drawableNoseLength(options.noseLength);
  return options;
}

int drawableNoseLength(int length) { return std::clamp(length, 0, maxNoseLength); }

void writeMapPanelOptions(IniFile& ini, const std::string& section, const MapPanelOptions& options) {
  for (const OptionKey& option : optionKeys) {
    if (option.number) {
      ini.set(section, option.key, convertToString(options.*option.number));
      continue;
    }
    // With numbers dealt with above, a null flag means that yesNo is set.
    const bool on = option.flag ? options.flags.*option.flag : options.*option.yesNo;
    ini.set(section, option.key, on ? "1" : "0");
  }
  ini.set(section, "textSize", convertToString(static_cast<double>(options.textSize)));
  // Stored by name rather than by number, so a section stays readable if the enum's values shift.
  ini.set(section, "bgType", backgroundName(options.bgType));
}

// Each entry is key, label, default and type, closed by a semicolon; the semicolons between the
// choices of bgType are escaped so that they don't end the entry. The defaults belong to the form
// alone: succeedingProcedures is 1 here, while readMapPanelOptions takes a missing key as 0.
const std::wstring& mapPanelOptionsDescriptor() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::wstring descriptor =
      L"bgType,Background Map: ,none\\;vfr\\;low ifr\\;high ifr\\;auto,ONE_OF;"
      L"drawNose,Draw distance indicating nose,1,BOOLEAN;"
      L"noseLength,Nose length: ,10,INT;"
      L"terrainEnable,Terrain & Obstacles,1,BOOLEAN;"
      L"lowObstacles,Low Obstacles,0,BOOLEAN;"
      L"privateAirports,Private Airports,0,BOOLEAN;"
      L"heliports,Heliports,0,BOOLEAN;"
      L"succeedingProcedures,Succeeding Procedures,1,BOOLEAN;"
      L"lowIFR,Low IFR Fixes/Airways,1,BOOLEAN;"
      L"highIFR,High IFR Fixes/Airways,0,BOOLEAN;"
      L"airspaces,Airspaces,1,BOOLEAN;"
      L"marks,Marks (Flags),0,BOOLEAN;"
      L"chartElements,Chart Elements,1,BOOLEAN;"
      L"descriptions,Descriptions,1,BOOLEAN;"
      L"airspacesBelow,Render only airspaces below [ft]: ,9999,INT;"
      L"closed,Render closed airports,0,BOOLEAN;"
      L"glider,Render UL/Gliderports,0,BOOLEAN;"
      L"irrelevant,Render irrelevant (blacklisted) airspaces,0,BOOLEAN;"
      L"airways,Render Airways,0,BOOLEAN;"
      L"taxiways,Render Taxiways etc,1,BOOLEAN;"
      L"highways,Render Highways,1,BOOLEAN;"
      L"railways,Render Railways,1,BOOLEAN;"
      L"water,Render Water,1,BOOLEAN;"
      L"coastlines,Render Coastlines,0,BOOLEAN;"
      L"countryborders,Render Country Borders,1,BOOLEAN;"
      L"pois,Render Points of Interest,1,BOOLEAN;"
      L"cities,Render Cities/Villages/...,1,BOOLEAN;"
      L"peaks,Render Peaks,1,BOOLEAN;"
      L"trafficFilterAlt,Max. traffic altitude diff. [ft]:,0,INT;"
      L"textSize,Text Size 1=100%: ,1,DOUBLE;";
  return descriptor;
}

const char* backgroundName(IMap2D::BgType kind) {
  const int index = static_cast<int>(kind);
  // A value cast from a number outside the enum gives "vfr" instead of an index past the table.
  return index >= 0 && index <= IMap2D::AUTO ? backgroundNames[index] : backgroundNames[IMap2D::VFR];
}

IMap2D::BgType backgroundOfName(const std::string& name) {
  // Starts after VFR because that kind is the fallback: "vfr" itself matches nothing in the loop
  // and reaches the last return.
  for (int kind = IMap2D::LOW_IFR; kind <= IMap2D::AUTO; ++kind) {
    if (name == backgroundNames[kind]) return static_cast<IMap2D::BgType>(kind);
  }
  return IMap2D::VFR;
}
