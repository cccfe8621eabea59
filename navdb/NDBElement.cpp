#include "NDBElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "navFrequencyMap.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"

#include <cstdlib>

NDBElement::NDBElement() { NDBElement::setDefaults(); }

void NDBElement::setDefaults() {
  position = {0.0, 0.0};
  frequency = 0;
  identifier = "0000";
  name = "unnamed";
  remarks.clear();
  highAltUsage = false;
  lowAltUsage = false;
  usedByAirways = false;
  magneticVariation = -2000.0f;
}

bool NDBElement::equals(IChartElement* other) {
  auto* beacon = dynamic_cast<NDBElement*>(other);
  return beacon && isSameStation(position, identifier, beacon->position, beacon->identifier);
}

void NDBElement::merge(IChartElement* other) {
  auto* beacon = dynamic_cast<NDBElement*>(other);
  if (!beacon) return;
  if (frequency == 0 || frequency == -1) frequency = beacon->frequency;
  joinDifferingText(remarks, beacon->remarks);
  if (name.empty()) name = beacon->name;
  highAltUsage = highAltUsage || beacon->highAltUsage;
  lowAltUsage = lowAltUsage || beacon->lowAltUsage;
  usedByAirways = usedByAirways || beacon->usedByAirways;
  if (magneticVariation < -1000.0f) magneticVariation = beacon->magneticVariation;
}

void NDBElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(NDB));
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, position.longitude);
  writeUnaligned(out, frequency);
  writeUnalignedString(out, identifier);
  writeUnalignedString(out, name);
  writeUnalignedString(out, remarks);
  writeFlag(out, highAltUsage);
  writeFlag(out, lowAltUsage);
  writeFlag(out, usedByAirways);
  writeUnaligned(out, magneticVariation);
}

bool NDBElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.latitude, buffer, size, offset) &&
         readUnaligned(position.longitude, buffer, size, offset) && readUnaligned(frequency, buffer, size, offset) &&
         readUnalignedString(identifier, buffer, size, offset) && readUnalignedString(name, buffer, size, offset) &&
         readUnalignedString(remarks, buffer, size, offset) && readFlag(highAltUsage, buffer, size, offset) &&
         readFlag(lowAltUsage, buffer, size, offset) && readFlag(usedByAirways, buffer, size, offset) &&
         readUnaligned(magneticVariation, buffer, size, offset);
}

void NDBElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  frequency = iniInt(ini, POINT_INI_SECTION, "Freq");
  remarks = value("Rem");
  name = value("Name");
  identifier = value("Ident");
  highAltUsage = iniFlag(ini, POINT_INI_SECTION, "highAltUsage");
  lowAltUsage = iniFlag(ini, POINT_INI_SECTION, "lowAltUsage");
  usedByAirways = iniFlag(ini, POINT_INI_SECTION, "usedByAirways");
  magneticVariation = getFromIniSection(*ini, POINT_INI_SECTION, "magneticVariation", 0.0f);
}

void NDBElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("Rem", remarks);
  set("Name", name);
  set("Ident", identifier);
  set("Freq", convertToString(frequency));
  set("Type", getDescriptorWord(NDB));
  set("highAltUsage", iniFlagText(highAltUsage));
  set("lowAltUsage", iniFlagText(lowAltUsage));
  set("usedByAirways", iniFlagText(usedByAirways));
  set("magneticVariation", convertToString(static_cast<double>(magneticVariation)));
}

std::string NDBElement::createDescriptionString() { return iniTextOf(this); }

std::string NDBElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return identifier;
  return identifier + " - " + name + " - NDB";
}

std::map<std::string, std::vector<Frequency>> NDBElement::getNavFrequencies() {
  FrequencyMap frequencies;
  insertInFrequencyMap(frequencies, "NDB: " + convertToString(frequency) + " khz", Frequency{});
  return frequencies;
}

std::string NDBElement::getFormattedFrequency() const {
  const long long magnitude = std::llabs(static_cast<long long>(frequency));
  const std::string digits = convertToString(magnitude);
  const std::string padding(digits.size() < 3 ? 3 - digits.size() : 0, '0');
  return (frequency < 0 ? "-" : "") + padding + digits;
}

std::string NDBElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  if (remarks.empty()) return NO_DESCRIPTION_AML;
  return amlCaptionedLines("Remarks:", remarks, captionAttributes);
}

void NDBElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(usageBits(highAltUsage, lowAltUsage, usedByAirways));
  summary[2] = 0;
}
