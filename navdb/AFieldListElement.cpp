#include "AFieldListElement.h"

#include "IniFile.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"

void AFieldListElement::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(type));
  writeFields(out, fields());
}

bool AFieldListElement::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readFields(fields(), buffer, size, offset);
}

void AFieldListElement::setFromIni(IniFile* ini) { setFieldsFromIni(fields(), *ini, POINT_INI_SECTION); }

void AFieldListElement::writeToIni(IniFile* ini) {
  writeFieldsToIni(fields(), *ini, POINT_INI_SECTION);
  ini->set(POINT_INI_SECTION, "Type", getDescriptorWord(type));
}

std::string AFieldListElement::createDescriptionString() { return iniTextOf(this); }

std::string AFieldListElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  if (remarks.empty()) return NO_DESCRIPTION_AML;
  return amlCaptionedLines("Remarks:", remarks, captionAttributes);
}

void AFieldListElement::writeStaticData(char* summary) {
  const uint16_t bits = summaryBits();
  summary[0] = static_cast<char>(type & 0x3F);
  summary[1] = static_cast<char>(bits & 0xFF);
  summary[2] = static_cast<char>(bits >> 8);
}
