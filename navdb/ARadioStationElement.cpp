/*
 * Supplies the label, defaults and merging that radio stations share on top of the navaid helpers.
 */
#include "ARadioStationElement.h"

#include "pointRecords.h"

std::string ARadioStationElement::getIndicatedLabel(bool withDetails, units::UnitConverter* units) {
  if (!withDetails) return identifier;
  return identifier + " - " + name + " - " + getKindWord();
}

void ARadioStationElement::setRadioStationDefaults() {
  setStationDefaults();
  name = "unnamed";
  // Lies below the -1000 limit, so mergeRadioStation treats it as unknown and takes the other
  // record's value.
  magneticVariation = -2000.0f;
}

void ARadioStationElement::mergeRadioStation(const ARadioStationElement& other) {
  joinDifferingText(remarks, other.remarks);
  mergeUsage(other);
  if (magneticVariation < -1000.0f) magneticVariation = other.magneticVariation;
}
