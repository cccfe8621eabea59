/*
 * Supplies a beacon's defaults, field list, merging and frequency texts; the base class handles
 * the shared station data.
 */
#include "NDBElement.h"

#include "convertTo.h"
#include "navFrequencyMap.h"

#include <cstdlib>

NDBElement::NDBElement() : ARadioStationElement(NDB) { NDBElement::setDefaults(); }

void NDBElement::setDefaults() {
  setRadioStationDefaults();
  frequency = 0;
}

RecordFields NDBElement::fields() {
  return {{"Lat", &position.latitude},
          {"Long", &position.longitude},
          {"Freq", &frequency},
          {"Ident", &identifier},
          {"Name", &name},
          {"Rem", &remarks},
          {"highAltUsage", &highAltUsage},
          {"lowAltUsage", &lowAltUsage},
          {"usedByAirways", &usedByAirways},
          {"magneticVariation", &magneticVariation}};
}

void NDBElement::merge(IChartElement* other) {
  auto* beacon = dynamic_cast<NDBElement*>(other);
  if (!beacon) return;
  // Only an unknown frequency is replaced, so a known 375 survives whatever the other record says.
  if (frequency == 0 || frequency == -1) frequency = beacon->frequency;
  if (name.empty()) name = beacon->name;
  mergeRadioStation(*beacon);
}

std::map<std::string, std::vector<Frequency>> NDBElement::getNavFrequencies() {
  FrequencyMap frequencies;
  // The number goes in unpadded, unlike in getFormattedFrequency: 7 gives "NDB: 7 khz".
  insertInFrequencyMap(frequencies, "NDB: " + convertToString(frequency) + " khz", Frequency{});
  return frequencies;
}

std::string NDBElement::getFormattedFrequency() const {
  // Widened first, because the magnitude of the lowest int32 does not fit in 32 bits signed.
  const long long magnitude = std::llabs(static_cast<long long>(frequency));
  const std::string digits = convertToString(magnitude);
  // The sign is left out of the digit count, so -5 gets two zeros, not one.
  const std::string padding(digits.size() < 3 ? 3 - digits.size() : 0, '0');
  return (frequency < 0 ? "-" : "") + padding + digits;
}
