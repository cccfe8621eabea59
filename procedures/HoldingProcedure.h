#ifndef VANTREL_HOLDINGPROCEDURE_H
#define VANTREL_HOLDINGPROCEDURE_H

#include "AProcedure.h"

#include <memory>

class IChartElement;

// A racetrack holding over a fix: a perfect entry from the aircraft onto the inbound course at the
// fix, then one circuit of two half-circles and the outbound and inbound legs, at the holding's
// altitude. The fix is a chart element, a free position, or (no location) the place where the
// holding was made, which has no entry. A holding never finishes by itself.
class HoldingProcedure : public AProcedure {
 public:
  // A leg longer than this (nautical miles) is no holding's.
  static constexpr double LONGEST_LEG_NM = 1000.0;

  // At the chart's element of the index; null (and said in the log) when the chart has no such
  // element, so that nothing is flown to a position that was never given.
  static std::unique_ptr<HoldingProcedure> atElement(IChartElementSource* chart, int index, double course,
                                                     double legLength, bool rightTurns, IProcedureFactory* factory);
  // At a free position, named "Holding at: User Position".
  HoldingProcedure(ChartPosition position, double course, double legLength, bool rightTurns,
                   IProcedureFactory* factory);
  // From a saved flight plan: the common keys, then "course", "dmedistance" and "rightturns".
  HoldingProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section, unsigned index,
                   IProcedureFactory* factory);

  Type getType() const override { return HOLDING; }
  std::string getName() const override { return name; }
  bool isLocationAltitudeMutable() const override { return true; }
  bool shallSwitchToNextProc() override { return false; }
  void calculateCourseList(ChartPosition position, double altitude, double heading) override;
  // "Holding: " and the element's short label; "Holding at: User Position" elsewhere.
  void recalculateName(IChartElementSource* chart) override;
  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override;
  // Made at the aircraft's own position: no location, so no entry and no dragging.
  void placeAtOwnPosition(const ChartPosition& position);

  // Degrees true, the course flown towards the fix.
  double getInboundCourse() const { return course; }
  // Nautical miles of the outbound leg.
  double getLegLength() const { return legLength; }
  bool hasRightTurns() const { return rightTurns; }

 private:
  HoldingProcedure(IChartElementSource* chart, IChartElement* element, int index, double course, double legLength,
                   bool rightTurns, IProcedureFactory* factory);

  std::string name;
  double course = 0.0;
  double legLength = 0.0;
  bool rightTurns = true;
};

#endif
