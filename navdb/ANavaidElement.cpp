/*
 * Compares navaid records and combines how they are used; a derived record builds its own defaults
 * and merging on these helpers.
 */
#include "ANavaidElement.h"

#include "pointRecords.h"

bool ANavaidElement::equals(IChartElement* other) {
  auto* station = dynamic_cast<ANavaidElement*>(other);
  // The cast accepts every kind of navaid, so the types are compared too; a null record gives
  // false.
  return station && station->getType() == getType() &&
         isSameStation(position, identifier, station->position, station->identifier);
}

void ANavaidElement::setStationDefaults() {
  position = {0.0, 0.0};
  identifier = "0000";
  remarks.clear();
  highAltUsage = false;
  lowAltUsage = false;
  usedByAirways = false;
}

void ANavaidElement::mergeUsage(const ANavaidElement& other) {
  highAltUsage = highAltUsage || other.highAltUsage;
  lowAltUsage = lowAltUsage || other.lowAltUsage;
  usedByAirways = usedByAirways || other.usedByAirways;
}

uint16_t ANavaidElement::summaryBits() { return usageBits(highAltUsage, lowAltUsage, usedByAirways); }
