/*
 * Describes an airway segment to its base class as a list of named fields, and words it for labels
 * and the details page. The constructor passes the record type to the base and then sets the
 * defaults. Each published altitude goes with its own flag, and the flag, not the value, decides
 * whether the page shows it.
 */
#include "AirwayElement.h"

#include "convertTo.h"
#include "pointMarkup.h"
#include "userAltitude.h"

namespace {

std::string altitudeParagraph(const char* caption, int32_t feet, const units::UnitConverter* units) {
  return std::string("<text>") + caption + convertToString(altitudeInUserUnit(feet, units)) + " msl</text>";
}

std::string usageWords(bool high, bool low) {
  if (high && low) return "high and low";
  // A segment with neither flag also reads "low", although its summary bits are 0.
  return high && !low ? "high" : "low";
}

}  // namespace

AirwayElement::AirwayElement() : AFieldListElement(AIRWAY_SEGMENT) { setDefaults(); }

void AirwayElement::setDefaults() {
  SD = false;
  name = "unnamed";
  remarks.clear();
  mea = moca = maa = 0;
  meaAvail = mocaAvail = maaAvail = false;
  highAltUsage = lowAltUsage = false;
  start = {0, 0};
  end = {0, 0};
}

RecordFields AirwayElement::fields() {
  // The list holds pointers to this object's own members, so it may be used only while the record
  // exists. A new member needs an entry here to be part of the list.
  return {{"startLong", &start.longitude},
          {"startLat", &start.latitude},
          {"endLong", &end.longitude},
          {"endLat", &end.latitude},
          {"SD", &SD},
          {"Name", &name},
          {"Rem", &remarks},
          {"mea", &mea},
          {"meaAvail", &meaAvail},
          {"moca", &moca},
          {"mocaAvail", &mocaAvail},
          {"maa", &maa},
          {"maaAvail", &maaAvail},
          {"highAltUsage", &highAltUsage},
          {"lowAltUsage", &lowAltUsage}};
}

// A segment used both high and low gives 1 | 2 = 3.
uint16_t AirwayElement::summaryBits() { return static_cast<uint16_t>((highAltUsage ? 1 : 0) | (lowAltUsage ? 2 : 0)); }

ChartPosition AirwayElement::getPosition() {
  return {(start.longitude + end.longitude) / 2, (start.latitude + end.latitude) / 2};
}

std::string AirwayElement::getIndicatedLabel(bool detailed, units::UnitConverter* units) {
  return detailed ? name + " - Airway" : name;
}

std::string AirwayElement::createAML(units::UnitConverter* units, const std::string& captionAttributes) {
  std::string page;
  // An altitude of 0 whose flag is set still gets its paragraph.
  if (meaAvail) page += altitudeParagraph("MEA (min. enroute altitude): ", mea, units);
  if (mocaAvail) page += altitudeParagraph("MOCA (min. obstruction clearence altitude): ", moca, units);
  if (maaAvail) page += altitudeParagraph("MAA (max. authorized altitude): ", maa, units);
  page += "<text>Airway is used for " + usageWords(highAltUsage, lowAltUsage) + " altitudes.</text>";
  if (remarks.empty()) return page;
  return page + amlCaptionedLines("Remarks:", remarks, captionAttributes);
}
