/*
 * Delays the sky summary of a METAR until a longitude is given, then keeps it.
 */
#include "Metar.h"

#include "skyConditionOf.h"

Metar::Metar(const ReportLines& lines) : AMetarTafBase(lines) {}

Metar::Metar(const IRPCValue* value) : AMetarTafBase(value) {}

IChartElementReport* Metar::newCopy() const {
  Metar* copy = new Metar(tokens);
  // A summary already worked out goes along, so the copy need not compute it again.
  copy->skyCondition = skyCondition;
  copy->skyConditionPending = skyConditionPending;
  return copy;
}

const SkyCondition& Metar::getSkyCondition(double longitude) {
  if (skyConditionPending) {
    skyCondition = skyConditionOf(tokens, longitude);
    skyConditionPending = false;
  }
  return skyCondition;
}
