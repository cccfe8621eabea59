#include "VORElement.h"

#include "IniFile.h"
#include "amlEscape.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "navFrequencyMap.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"
#include "utf8.h"

namespace {

// Kinds outside the table merge like this row and column.
const int32_t OTHER_KIND = 4;

int32_t kindRow(int32_t vorType) { return vorType >= 0 && vorType < OTHER_KIND ? vorType : OTHER_KIND; }

// The kind of two records of one station: VOR and TACAN equipment together make a VORTAC.
int32_t combinedKind(int32_t own, int32_t other) {
  static const int32_t combined[5][5] = {
      {0, 1, 2, 1, 0}, {1, 1, 1, 1, 1}, {2, 1, 2, 1, 2}, {1, 1, 1, 3, 0}, {0, 1, 2, 0, 0},
  };
  return combined[kindRow(own)][kindRow(other)];
}

std::string typeWord(int32_t vorType) { return convertWStringToUtf8String(VORElement::getVorTypeName(vorType)); }

int32_t typeOfWord(const std::string& word) {
  for (int32_t kind = VORElement::VORTAC; kind <= VORElement::TACAN; ++kind) {
    if (word == typeWord(kind)) return kind;
  }
  return VORElement::PLAIN_VOR;
}

}  // namespace

const std::wstring VORElement::vorTypeNames[4] = {L"VOR", L"VORTAC", L"VORDME", L"TACAN"};

const std::wstring& VORElement::getVorTypeName(int32_t vorType) {
  return vorTypeNames[kindRow(vorType) == OTHER_KIND ? PLAIN_VOR : vorType];
}

VORElement::VORElement() { VORElement::setDefaults(); }

void VORElement::setDefaults() {
  position = {0.0, 0.0};
  frequency = {0, 0};
  identifier = "0000";
  name = "unnamed";
  flightServiceStations.clear();
  remarks.clear();
  vorType = PLAIN_VOR;
  tacanChannel.clear();
  highAltUsage = false;
  lowAltUsage = false;
  usedByAirways = false;
  magneticVariation = -2000.0f;
}

bool VORElement::equals(IChartElement* other) {
  auto* station = dynamic_cast<VORElement*>(other);
  return station && isSameStation(position, identifier, station->position, station->identifier);
}

void VORElement::merge(IChartElement* other) {
  auto* station = dynamic_cast<VORElement*>(other);
  if (!station) return;
  if (frequency.megahertz == 0 || frequency.kilohertz == -1) frequency = station->frequency;
  joinDifferingText(remarks, station->remarks);
  if (name.empty() || name == "unnamed") name = station->name;
  joinDifferingText(flightServiceStations, station->flightServiceStations);
  if (tacanChannel.empty()) tacanChannel = station->tacanChannel;
  highAltUsage = highAltUsage || station->highAltUsage;
  lowAltUsage = lowAltUsage || station->lowAltUsage;
  usedByAirways = usedByAirways || station->usedByAirways;
  if (magneticVariation < -1000.0f) magneticVariation = station->magneticVariation;
  vorType = combinedKind(vorType, station->vorType);
}

void VORElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(VOR));
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, position.longitude);
  writeUnaligned(out, frequency.megahertz);
  writeUnaligned(out, frequency.kilohertz);
  writeUnalignedString(out, identifier);
  writeUnalignedString(out, name);
  writeUnalignedString(out, flightServiceStations);
  writeUnalignedString(out, remarks);
  writeUnaligned(out, vorType);
  writeUnalignedString(out, tacanChannel);
  writeFlag(out, highAltUsage);
  writeFlag(out, lowAltUsage);
  writeFlag(out, usedByAirways);
  writeUnaligned(out, magneticVariation);
}

bool VORElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.latitude, buffer, size, offset) &&
         readUnaligned(position.longitude, buffer, size, offset) &&
         readUnaligned(frequency.megahertz, buffer, size, offset) &&
         readUnaligned(frequency.kilohertz, buffer, size, offset) &&
         readUnalignedString(identifier, buffer, size, offset) && readUnalignedString(name, buffer, size, offset) &&
         readUnalignedString(flightServiceStations, buffer, size, offset) &&
         readUnalignedString(remarks, buffer, size, offset) && readUnaligned(vorType, buffer, size, offset) &&
         readUnalignedString(tacanChannel, buffer, size, offset) && readFlag(highAltUsage, buffer, size, offset) &&
         readFlag(lowAltUsage, buffer, size, offset) && readFlag(usedByAirways, buffer, size, offset) &&
         readUnaligned(magneticVariation, buffer, size, offset);
}

void VORElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  frequency.megahertz = iniInt(ini, POINT_INI_SECTION, "MHZ");
  frequency.kilohertz = iniInt(ini, POINT_INI_SECTION, "KHZ");
  identifier = value("Ident");
  name = value("Name");
  flightServiceStations = value("FSS");
  remarks = value("Rem");
  tacanChannel = value("Tacan");
  vorType = typeOfWord(value("VORType"));
  highAltUsage = iniFlag(ini, POINT_INI_SECTION, "highAltUsage");
  lowAltUsage = iniFlag(ini, POINT_INI_SECTION, "lowAltUsage");
  usedByAirways = iniFlag(ini, POINT_INI_SECTION, "usedByAirways");
  magneticVariation = getFromIniSection(*ini, POINT_INI_SECTION, "magneticVariation", 0.0f);
}

void VORElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("MHZ", convertToString(frequency.megahertz));
  set("KHZ", convertToString(frequency.kilohertz));
  set("Ident", identifier);
  set("Name", name);
  set("FSS", flightServiceStations);
  set("Rem", remarks);
  set("Tacan", tacanChannel);
  set("VORType", typeWord(vorType));
  set("Type", getDescriptorWord(VOR));
  set("highAltUsage", iniFlagText(highAltUsage));
  set("lowAltUsage", iniFlagText(lowAltUsage));
  set("usedByAirways", iniFlagText(usedByAirways));
  set("magneticVariation", convertToString(static_cast<double>(magneticVariation)));
}

std::string VORElement::createDescriptionString() { return iniTextOf(this); }

std::string VORElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return identifier;
  return identifier + " - " + name + " - " + typeWord(vorType);
}

std::map<std::string, std::vector<Frequency>> VORElement::getNavFrequencies() {
  FrequencyMap frequencies;
  if (vorType == PLAIN_VOR || vorType == VORTAC || vorType == VORDME) {
    insertInFrequencyMap(frequencies, "VOR", frequency);
  }
  if (vorType == VORTAC || vorType == TACAN) insertInFrequencyMap(frequencies, "TACAN: " + tacanChannel, Frequency{});
  return frequencies;
}

std::string VORElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page;
  if (tacanChannel.empty() && flightServiceStations.empty() && remarks.empty()) page += NO_DESCRIPTION_AML;
  if (!tacanChannel.empty()) page += "<text>Tacan channel: " + amlText(tacanChannel) + "</text>";
  if (!flightServiceStations.empty()) page += amlCaptionedLines("FSS:", flightServiceStations, captionAttributes);
  page += "<empty space=\"0.1\" />";
  if (!remarks.empty()) page += amlCaptionedLines("Remarks:", remarks, captionAttributes);
  return page;
}

void VORElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(usageBits(highAltUsage, lowAltUsage, usedByAirways));
  summary[2] = 0;
}
