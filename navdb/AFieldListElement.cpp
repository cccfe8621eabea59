/*
 * Converts a record through the one list that fields() returns, so the binary, ini and description
 * forms cover the same members. write puts the type first, but readFromBuffer starts at the
 * fields, so the type must have been consumed before the call. The template bodies stand here, and
 * the instantiations at the end provide them for both bases.
 */
#include "AFieldListElement.h"

#include "IniFile.h"
#include "pointMarkup.h"
#include "pointRecords.h"
#include "recordBody.h"

template <typename Base>
void AFieldListElement<Base>::write(std::ostream& out) {
  writeUnaligned(out, static_cast<int32_t>(type));
  writeFields(out, fields());
}

template <typename Base>
bool AFieldListElement<Base>::readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) {
  return readFields(fields(), buffer, size, offset);
}

template <typename Base>
void AFieldListElement<Base>::setFromIni(IniFile* ini) {
  setFieldsFromIni(fields(), *ini, POINT_INI_SECTION);
}

template <typename Base>
void AFieldListElement<Base>::writeToIni(IniFile* ini) {
  writeFieldsToIni(fields(), *ini, POINT_INI_SECTION);
  ini->set(POINT_INI_SECTION, "Type", IChartElement::getDescriptorWord(type));
}

template <typename Base>
std::string AFieldListElement<Base>::createDescriptionString() {
  return iniTextOf(this);
}

template <typename Base>
std::string AFieldListElement<Base>::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  if (remarks.empty()) return NO_DESCRIPTION_AML;
  return amlCaptionedLines("Remarks:", remarks, captionAttributes);
}

template <typename Base>
void AFieldListElement<Base>::writeStaticData(char* summary) {
  const uint16_t bits = summaryBits();
  // The type keeps its low six bits. Summary bits of 0x0102 become byte 1 = 0x02 and byte 2 =
  // 0x01.
  summary[0] = static_cast<char>(type & 0x3F);
  summary[1] = static_cast<char>(bits & 0xFF);
  summary[2] = static_cast<char>(bits >> 8);
}

template class AFieldListElement<IChartElement>;
template class AFieldListElement<APointChartElement>;
