#ifndef VANTREL_AFIELDLISTELEMENT_H
#define VANTREL_AFIELDLISTELEMENT_H

#include "APointChartElement.h"
#include "IChartElement.h"
#include "recordFields.h"

#include <cstdint>
#include <string>

// A record whose body and ini form are its list of fields (recordFields.h): the binary form is the
// type and the fields, the ini form the fields in the section with the empty name and the key
// "Type" with the descriptor word, the description that ini form as text. Base is IChartElement,
// or APointChartElement for a record that stands at one position.
template <typename Base>
class AFieldListElement : public Base {
 public:
  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  std::string getRemarks() override { return remarks; }
  IChartElement::Type getType() override { return type; }
  std::string createDescriptionString() override;
  // The remarks under a caption, or that there is nothing to tell.
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  // Byte 0 the type, bytes 1 and 2 the record's summaryBits, low byte first.
  void writeStaticData(char* summary) override;

  std::string remarks;

 protected:
  explicit AFieldListElement(IChartElement::Type type) : type(type) {}
  // This record's stored fields, in the order of its body.
  virtual RecordFields fields() = 0;
  virtual uint16_t summaryBits() { return 0; }

 private:
  IChartElement::Type type;
};

extern template class AFieldListElement<IChartElement>;
extern template class AFieldListElement<APointChartElement>;

#endif
