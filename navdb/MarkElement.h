#ifndef VANTREL_MARKELEMENT_H
#define VANTREL_MARKELEMENT_H

#include "AFieldListElement.h"

#include <string>

// A named point with remarks that the user places on the chart. It is not found by name and
// never merges.
//
// Body: latitude, longitude (doubles), name, remarks (strings): 24 bytes and the two texts.
class MarkElement : public AFieldListElement<APointChartElement> {
 public:
  MarkElement();

  void setDefaults() override;
  // The name, with details followed by " - Mark".
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return name; }

  std::string name;

 protected:
  RecordFields fields() override;
};

#endif
