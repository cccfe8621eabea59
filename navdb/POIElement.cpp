#include "POIElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"
#include "userAltitude.h"

#include <unordered_map>
#include <vector>

namespace {

const std::vector<std::string> type2string = {
    "country", "state",     "region",      "province", "district", "county", "municipality",
    "city",    "borough",   "suburb",      "town",     "village",  "hamlet", "continent",
    "archipelago", "island", "islet",      "sea",      "ocean",    "peak",   "volcano",
    "SMALL_LAKE", "LAKE_1",  "LAKE_10",    "LAKE_400", "",
};

std::unordered_map<std::string, POIElement::POIType> wordTable() {
  std::unordered_map<std::string, POIElement::POIType> table;
  for (int32_t kind = 0; kind < POIElement::NONE; ++kind) {
    table.emplace(type2string[static_cast<size_t>(kind)], static_cast<POIElement::POIType>(kind));
  }
  return table;
}

const std::unordered_map<std::string, POIElement::POIType> string2type = wordTable();

}  // namespace

POIElement::POIType POIElement::getTypeFromString(const std::string& word) {
  const auto found = string2type.find(word);
  return found == string2type.end() ? NONE : found->second;
}

const std::string& POIElement::getStringFromType(POIType type) {
  return type2string[type >= COUNTRY && type < NONE ? static_cast<size_t>(type) : static_cast<size_t>(NONE)];
}

POIElement::POIElement() { POIElement::setDefaults(); }

void POIElement::setDefaults() {
  name.clear();
  position = {0.0, 0.0};
  elevation = 0;
  type = COUNTRY;
}

void POIElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(POI));
  writeUnaligned(out, static_cast<uint8_t>(type));
  writeUnalignedString(out, name);
  writeUnaligned(out, position.longitude);
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, elevation);
}

bool POIElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t kind = 0;
  if (!readUnaligned(kind, buffer, size, offset)) return false;
  type = static_cast<POIType>(kind);
  return readUnalignedString(name, buffer, size, offset) && readUnaligned(position.longitude, buffer, size, offset) &&
         readUnaligned(position.latitude, buffer, size, offset) && readUnaligned(elevation, buffer, size, offset);
}

void POIElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  type = getTypeFromString(value("type"));
  name = value("name");
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  elevation = getFromIniSection(*ini, POINT_INI_SECTION, "Alt", int16_t{0});
}

void POIElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("type", getStringFromType(type));
  set("name", name);
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("Alt", convertToString(elevation));
  // Without it a custom point of interest stored from its record could not be loaded again.
  set("Type", getDescriptorWord(POI));
}

std::string POIElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return name;
  std::string label = name + " ";
  if (elevation != UNKNOWN_ELEVATION) {
    label += convertToString(altitudeInUserUnit(elevation, units)) + " " + altitudeUnitLabel(units) + " MSL ";
  }
  return label + "(" + getStringFromType(type) + ")";
}

void POIElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(static_cast<uint8_t>(type));
  summary[2] = 0;
}
