/*
 * Converts a geographic feature to and from its record and ini form through one field list, and
 * builds its label and summary. The word table is indexed by kind number, so its order must match
 * POIType, with the empty word at NONE.
 */
#include "POIElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "userAltitude.h"

namespace {

// The kinds' words, then the empty word of NONE.
const char* const POI_TYPE_WORDS[] = {
    "country", "state",     "region",      "province", "district", "county", "municipality",
    "city",    "borough",   "suburb",      "town",     "village",  "hamlet", "continent",
    "archipelago", "island", "islet",      "sea",      "ocean",    "peak",   "volcano",
    "SMALL_LAKE", "LAKE_1",  "LAKE_10",    "LAKE_400", "",
};

}  // namespace

POIElement::POIType POIElement::getTypeFromString(const std::string& word) {
  // Stops before NONE, so the empty word and an unknown one such as "City" both fall through to
  // NONE.
  for (int32_t kind = COUNTRY; kind < NONE; ++kind) {
    if (word == POI_TYPE_WORDS[kind]) return static_cast<POIType>(kind);
  }
  return NONE;
}

std::string POIElement::getStringFromType(POIType type) {
  // The range check keeps a stored byte such as 200 from indexing past the table; it gives the
  // empty word.
  return POI_TYPE_WORDS[type >= COUNTRY && type < NONE ? type : NONE];
}

POIElement::POIElement() { POIElement::setDefaults(); }

void POIElement::setDefaults() {
  name.clear();
  position = {0.0, 0.0};
  // Zero is a known elevation and shows in the label; only 32767 hides it.
  elevation = 0;
  type = COUNTRY;
}

RecordFields POIElement::fields() {
  // Longitude precedes latitude here; swapping them would misread existing records.
  return {{"type", WordField{&type, POI_TYPE_WORDS, NONE, NONE, true}},
          {"name", &name},
          {"Long", &position.longitude},
          {"Lat", &position.latitude},
          {"Alt", &elevation}};
}

void POIElement::write(std::ostream& out) {
  // The type number precedes the body, and readFromBuffer starts at the body, so its caller must
  // already have taken the number.
  writeUnaligned(out, static_cast<int32_t>(POI));
  writeFields(out, fields());
}

bool POIElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readFields(fields(), buffer, size, offset);
}

void POIElement::setFromIni(IniFile* ini) { setFieldsFromIni(fields(), *ini, POINT_INI_SECTION); }

void POIElement::writeToIni(IniFile* ini) {
  writeFieldsToIni(fields(), *ini, POINT_INI_SECTION);
  // Without it a custom point of interest stored from its record could not be loaded again.
  ini->set(POINT_INI_SECTION, "Type", getDescriptorWord(POI));
}

std::string POIElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return name;
  std::string label = name + " ";
  if (elevation != UNKNOWN_ELEVATION) {
    label += convertToString(altitudeInUserUnit(elevation, units)) + " " + altitudeUnitLabel(units) + " MSL ";
  }
  return label + "(" + getStringFromType(static_cast<POIType>(type)) + ")";
}

void POIElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(static_cast<uint8_t>(type));
  summary[2] = 0;
}
