#include "AirwayElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"
#include "userAltitude.h"

namespace {

std::string altitudeParagraph(const char* caption, int32_t feet, const units::UnitConverter* units) {
  return std::string("<text>") + caption + convertToString(altitudeInUserUnit(feet, units)) + " msl</text>";
}

std::string usageWords(bool high, bool low) {
  if (high && low) return "high and low";
  return high && !low ? "high" : "low";
}

}  // namespace

AirwayElement::AirwayElement() { setDefaults(); }

void AirwayElement::setDefaults() {
  SD = false;
  name = "unnamed";
  remarks.clear();
  mea = moca = maa = 0;
  meaAvail = mocaAvail = maaAvail = false;
  highAltUsage = lowAltUsage = false;
  start = {0, 0};
  end = {0, 0};
}

bool AirwayElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(start.longitude, buffer, size, offset) && readUnaligned(start.latitude, buffer, size, offset) &&
         readUnaligned(end.longitude, buffer, size, offset) && readUnaligned(end.latitude, buffer, size, offset) &&
         readFlag(SD, buffer, size, offset) && readUnalignedString(name, buffer, size, offset) &&
         readUnalignedString(remarks, buffer, size, offset) && readUnaligned(mea, buffer, size, offset) &&
         readFlag(meaAvail, buffer, size, offset) && readUnaligned(moca, buffer, size, offset) &&
         readFlag(mocaAvail, buffer, size, offset) && readUnaligned(maa, buffer, size, offset) &&
         readFlag(maaAvail, buffer, size, offset) && readFlag(highAltUsage, buffer, size, offset) &&
         readFlag(lowAltUsage, buffer, size, offset);
}

void AirwayElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(AIRWAY_SEGMENT));
  writeUnaligned(out, start.longitude);
  writeUnaligned(out, start.latitude);
  writeUnaligned(out, end.longitude);
  writeUnaligned(out, end.latitude);
  writeUnaligned<uint8_t>(out, SD);
  writeUnalignedString(out, name);
  writeUnalignedString(out, remarks);
  writeUnaligned(out, mea);
  writeUnaligned<uint8_t>(out, meaAvail);
  writeUnaligned(out, moca);
  writeUnaligned<uint8_t>(out, mocaAvail);
  writeUnaligned(out, maa);
  writeUnaligned<uint8_t>(out, maaAvail);
  writeUnaligned<uint8_t>(out, highAltUsage);
  writeUnaligned<uint8_t>(out, lowAltUsage);
}

void AirwayElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(AIRWAY_SEGMENT);
  summary[1] = static_cast<char>((highAltUsage ? 1 : 0) | (lowAltUsage ? 2 : 0));
  summary[2] = 0;
}

void AirwayElement::setFromIni(IniFile* ini) {
  start = {iniDouble(ini, "", "startLong"), iniDouble(ini, "", "startLat")};
  end = {iniDouble(ini, "", "endLong"), iniDouble(ini, "", "endLat")};
  name = ini->get("", "Name");
  remarks = ini->get("", "Rem");
  SD = iniFlag(ini, "", "SD");
  mea = iniInt(ini, "", "mea");
  moca = iniInt(ini, "", "moca");
  maa = iniInt(ini, "", "maa");
  meaAvail = iniFlag(ini, "", "meaAvail");
  mocaAvail = iniFlag(ini, "", "mocaAvail");
  maaAvail = iniFlag(ini, "", "maaAvail");
  highAltUsage = iniFlag(ini, "", "highAltUsage");
  lowAltUsage = iniFlag(ini, "", "lowAltUsage");
}

void AirwayElement::writeToIni(IniFile* ini) {
  ini->set("", "startLong", exactNumberText(start.longitude));
  ini->set("", "startLat", exactNumberText(start.latitude));
  ini->set("", "endLong", exactNumberText(end.longitude));
  ini->set("", "endLat", exactNumberText(end.latitude));
  ini->set("", "Name", name);
  ini->set("", "Rem", remarks);
  const std::pair<const char*, int32_t> values[] = {
      {"SD", SD},           {"mea", mea},         {"moca", moca},         {"maa", maa},
      {"meaAvail", meaAvail}, {"mocaAvail", mocaAvail}, {"maaAvail", maaAvail}, {"highAltUsage", highAltUsage},
      {"lowAltUsage", lowAltUsage}};
  for (const auto& value : values) ini->set("", value.first, convertToString(value.second));
  ini->set("", "Type", getDescriptorWord(AIRWAY_SEGMENT));
}

ChartPosition AirwayElement::getPosition() {
  return {(start.longitude + end.longitude) / 2, (start.latitude + end.latitude) / 2};
}

std::string AirwayElement::createDescriptionString() {
  IniFile ini;
  writeToIni(&ini);
  return ini.toString();
}

std::string AirwayElement::getIndicatedLabel(bool detailed, units::UnitConverter* units) {
  return detailed ? name + " - Airway" : name;
}

std::string AirwayElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page;
  if (meaAvail) page += altitudeParagraph("MEA (min. enroute altitude): ", mea, units);
  if (mocaAvail) page += altitudeParagraph("MOCA (min. obstruction clearence altitude): ", moca, units);
  if (maaAvail) page += altitudeParagraph("MAA (max. authorized altitude): ", maa, units);
  page += "<text>Airway is used for " + usageWords(highAltUsage, lowAltUsage) + " altitudes.</text>";
  if (remarks.empty()) return page;
  return page + amlCaptionedLines("Remarks:", remarks, captionAttributes);
}
