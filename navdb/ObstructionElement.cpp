#include "ObstructionElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "obstacleAltitude.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"
#include "units.h"
#include "userAltitude.h"

namespace {

std::string altitudeLine(const std::string& caption, int32_t feet, units::UnitConverter* units,
                         const std::string& captionAttributes) {
  return "<text" + captionAttributes + ">" + caption + convertToString(altitudeInUserUnit(feet, units)) + " " +
         altitudeUnitLabel(units) + "</text>";
}

}  // namespace

ObstructionElement::ObstructionElement() { ObstructionElement::setDefaults(); }

void ObstructionElement::setDefaults() {
  position = {0.0, 0.0};
  isGroup = false;
  heightAboveGround = 0;
  altitudeMSL = 0;
  hasLighting = false;
  hasAccuratePosition = false;
  remarks.clear();
}

void ObstructionElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(OBSTRUCTION));
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, position.longitude);
  writeFlag(out, isGroup);
  writeUnaligned(out, heightAboveGround);
  writeUnaligned(out, altitudeMSL);
  writeFlag(out, hasLighting);
  writeFlag(out, hasAccuratePosition);
  writeUnalignedString(out, remarks);
}

bool ObstructionElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.latitude, buffer, size, offset) &&
         readUnaligned(position.longitude, buffer, size, offset) && readFlag(isGroup, buffer, size, offset) &&
         readUnaligned(heightAboveGround, buffer, size, offset) && readUnaligned(altitudeMSL, buffer, size, offset) &&
         readFlag(hasLighting, buffer, size, offset) && readFlag(hasAccuratePosition, buffer, size, offset) &&
         readUnalignedString(remarks, buffer, size, offset);
}

void ObstructionElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  isGroup = iniFlag(ini, POINT_INI_SECTION, "Group");
  heightAboveGround = iniInt(ini, POINT_INI_SECTION, "AGL");
  altitudeMSL = iniInt(ini, POINT_INI_SECTION, "MSL");
  hasLighting = iniFlag(ini, POINT_INI_SECTION, "knownLighting");
  hasAccuratePosition = iniFlag(ini, POINT_INI_SECTION, "accuratePosition");
  remarks = value("Rem");
}

void ObstructionElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("Group", iniFlagText(isGroup));
  set("AGL", convertToString(heightAboveGround));
  set("MSL", convertToString(altitudeMSL));
  set("knownLighting", iniFlagText(hasLighting));
  set("accuratePosition", iniFlagText(hasAccuratePosition));
  set("Rem", remarks);
  set("Type", getDescriptorWord(OBSTRUCTION));
}

std::string ObstructionElement::createDescriptionString() { return iniTextOf(this); }

std::string ObstructionElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return "Obstruction";
  return convertToString(altitudeInUserUnit(altitudeMSL, units)) + " MSL - Obstruction";
}

std::string ObstructionElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page = "<text>";
  page += hasLighting ? "Lights available" : "No lights available";
  if (!hasAccuratePosition) page += ", position may be inaccurate";
  page += "</text>";
  page += altitudeLine("Altitude MSL: ", altitudeMSL, units, captionAttributes);
  page += altitudeLine("Altitude AGL: ", heightAboveGround, units, captionAttributes);
  if (!remarks.empty()) page += amlCaptionedLines("Remarks:", remarks, captionAttributes);
  return page;
}

void ObstructionElement::writeStaticData(char* summary) {
  const unsigned short code = encode16BitObstacleAltitude(altitudeMSL * units::METRES_PER_FOOT);
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = static_cast<char>(code & 0xFF);
  summary[2] = static_cast<char>(code >> 8);
}
