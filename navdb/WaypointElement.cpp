#include "WaypointElement.h"

#include "IniFile.h"
#include "exactNumberText.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"

WaypointElement::WaypointElement() { WaypointElement::setDefaults(); }

void WaypointElement::setDefaults() {
  position = {0.0, 0.0};
  identifier = "0000";
  remarks.clear();
  highAltUsage = false;
  lowAltUsage = false;
  usedByAirways = false;
  isPublic = true;
  isReportingPoint = false;
}

bool WaypointElement::equals(IChartElement* other) {
  auto* waypoint = dynamic_cast<WaypointElement*>(other);
  return waypoint && isSameStation(position, identifier, waypoint->position, waypoint->identifier);
}

void WaypointElement::merge(IChartElement* other) {
  auto* waypoint = dynamic_cast<WaypointElement*>(other);
  if (!waypoint) return;
  if (!waypoint->remarks.empty() && waypoint->remarks != remarks) {
    remarks = remarks.empty() ? waypoint->remarks : remarks + "\n" + waypoint->remarks;
  }
  highAltUsage = highAltUsage || waypoint->highAltUsage;
  lowAltUsage = lowAltUsage || waypoint->lowAltUsage;
  usedByAirways = usedByAirways || waypoint->usedByAirways;
  isPublic = isPublic || waypoint->isPublic;
  isReportingPoint = isReportingPoint || waypoint->isReportingPoint;
}

void WaypointElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(WAYPOINT));
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, position.longitude);
  writeUnalignedString(out, identifier);
  writeUnalignedString(out, remarks);
  writeFlag(out, highAltUsage);
  writeFlag(out, lowAltUsage);
  writeFlag(out, usedByAirways);
  writeFlag(out, isPublic);
  writeFlag(out, isReportingPoint);
}

bool WaypointElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.latitude, buffer, size, offset) &&
         readUnaligned(position.longitude, buffer, size, offset) &&
         readUnalignedString(identifier, buffer, size, offset) && readUnalignedString(remarks, buffer, size, offset) &&
         readFlag(highAltUsage, buffer, size, offset) && readFlag(lowAltUsage, buffer, size, offset) &&
         readFlag(usedByAirways, buffer, size, offset) && readFlag(isPublic, buffer, size, offset) &&
         readFlag(isReportingPoint, buffer, size, offset);
}

void WaypointElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  remarks = value("Rem");
  identifier = value("Ident");
  highAltUsage = iniFlag(ini, POINT_INI_SECTION, "highAltUsage");
  lowAltUsage = iniFlag(ini, POINT_INI_SECTION, "lowAltUsage");
  usedByAirways = iniFlag(ini, POINT_INI_SECTION, "usedByAirways");
  isPublic = iniFlag(ini, POINT_INI_SECTION, "pub");
  isReportingPoint = iniFlag(ini, POINT_INI_SECTION, "rp");
}

void WaypointElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("Rem", remarks);
  set("Ident", identifier);
  set("Type", getDescriptorWord(WAYPOINT));
  set("highAltUsage", iniFlagText(highAltUsage));
  set("lowAltUsage", iniFlagText(lowAltUsage));
  set("usedByAirways", iniFlagText(usedByAirways));
  set("pub", iniFlagText(isPublic));
  set("rp", iniFlagText(isReportingPoint));
}

std::string WaypointElement::createDescriptionString() { return iniTextOf(this); }

std::string WaypointElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return identifier;
  return isPublic ? identifier + " - Waypoint" : "Waypoint (non public)";
}

std::string WaypointElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  if (remarks.empty()) return NO_DESCRIPTION_AML;
  return amlCaptionedLines("Remarks:", remarks, captionAttributes);
}

void WaypointElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(usageBits(highAltUsage, lowAltUsage, usedByAirways) | (isPublic ? 8 : 0) |
                                 (isReportingPoint ? 16 : 0));
  summary[2] = 0;
}
