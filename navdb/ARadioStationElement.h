#ifndef VANTREL_ARADIOSTATIONELEMENT_H
#define VANTREL_ARADIOSTATIONELEMENT_H

#include "ANavaidElement.h"

#include <string>

// A radio navaid: a named station with the magnetic variation at its place, found by its
// identifier and by its name.
class ARadioStationElement : public ANavaidElement {
 public:
  // Without details the identifier; with them identifier, name and the station's kind.
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  // The identifier, then the name.
  int getTrieInsertionNameCount() override { return 2; }
  std::string getTrieInsertionName(int i) override { return i == 0 ? identifier : name; }

  std::string name;
  // Degrees; below -1000 unknown.
  float magneticVariation;

 protected:
  using ANavaidElement::ANavaidElement;
  // setStationDefaults, named "unnamed", the variation unknown.
  void setRadioStationDefaults();
  // Differing remarks joined, the usage of both, and the other's variation where this one's is
  // unknown.
  void mergeRadioStation(const ARadioStationElement& other);
  // The kind's word at the end of the detailed label.
  virtual std::string getKindWord() = 0;
};

#endif
