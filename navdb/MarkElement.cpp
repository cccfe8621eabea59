#include "MarkElement.h"

#include "IniFile.h"
#include "exactNumberText.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"

MarkElement::MarkElement() { MarkElement::setDefaults(); }

void MarkElement::setDefaults() {
  position = {0.0, 0.0};
  name = "unnamed";
  remarks.clear();
}

void MarkElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(MARK));
  writeUnaligned(out, position.latitude);
  writeUnaligned(out, position.longitude);
  writeUnalignedString(out, name);
  writeUnalignedString(out, remarks);
}

bool MarkElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.latitude, buffer, size, offset) &&
         readUnaligned(position.longitude, buffer, size, offset) && readUnalignedString(name, buffer, size, offset) &&
         readUnalignedString(remarks, buffer, size, offset);
}

void MarkElement::setFromIni(IniFile* ini) {
  const auto value = [ini](const char* key) -> const std::string& { return ini->get(POINT_INI_SECTION, key); };
  position.longitude = iniDouble(ini, POINT_INI_SECTION, "Long");
  position.latitude = iniDouble(ini, POINT_INI_SECTION, "Lat");
  remarks = value("Rem");
  name = value("Name");
}

void MarkElement::writeToIni(IniFile* ini) {
  const auto set = [ini](const char* key, const std::string& text) { ini->set(POINT_INI_SECTION, key, text); };
  set("Long", exactNumberText(position.longitude));
  set("Lat", exactNumberText(position.latitude));
  set("Rem", remarks);
  set("Name", name);
  set("Type", getDescriptorWord(MARK));
}

std::string MarkElement::createDescriptionString() { return iniTextOf(this); }

std::string MarkElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  return withDetails ? name + " - Mark" : name;
}

std::string MarkElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  if (remarks.empty()) return NO_DESCRIPTION_AML;
  return amlCaptionedLines("Remarks:", remarks, captionAttributes);
}

void MarkElement::writeStaticData(char* summary) {
  summary[0] = static_cast<char>(getType() & 0x3F);
  summary[1] = 0;
  summary[2] = 0;
}
