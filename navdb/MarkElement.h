#ifndef VANTREL_MARKELEMENT_H
#define VANTREL_MARKELEMENT_H

#include "APointChartElement.h"

#include <string>

// A named point with remarks that the user places on the chart. It is not found by name and
// never merges.
//
// Body: latitude, longitude (doubles), name, remarks (strings): 24 bytes and the two texts.
class MarkElement : public APointChartElement {
 public:
  MarkElement();

  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  std::string getRemarks() override { return remarks; }
  Type getType() override { return MARK; }
  std::string createDescriptionString() override;
  // The name, with details followed by " - Mark".
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return name; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  void writeStaticData(char* summary) override;

  std::string name;
  std::string remarks;
};

#endif
