#ifndef VANTREL_METAR_H
#define VANTREL_METAR_H

#include "AMetarTafBase.h"
#include "SkyCondition.h"

class Metar : public AMetarTafBase {
 public:
  explicit Metar(const ReportLines& lines);
  explicit Metar(const IRPCValue* value);

  Type getType() const override { return METAR; }
  IChartElementReport* newCopy() const override;

  // The summary for the map symbol, computed on the first call for the station's longitude
  // (degrees, east positive); later calls return it unchanged whatever longitude they pass.
  const SkyCondition& getSkyCondition(double longitude);

 private:
  SkyCondition skyCondition;
  bool skyConditionPending = true;
};

#endif
