#ifndef VANTREL_DIRECTPROCEDURE_H
#define VANTREL_DIRECTPROCEDURE_H

#include "AProcedure.h"

#include <memory>

class IChartElement;

// Straight to a target from the aircraft's present position and heading: five seconds ahead, a turn
// towards the target every 15 degrees and the leg to it, from the present altitude to the target
// altitude (level when none is set). The target is a chart element or a free position; its name
// follows it.
class DirectProcedure : public AProcedure {
 public:
  // To the chart's element of the index; null (and said in the log) when the chart has no such
  // element, so that nothing is flown to a position that was never given.
  static std::unique_ptr<DirectProcedure> toElement(IChartElementSource* chart, int index, IProcedureFactory* factory);
  // To a free position, named "Direct: User Position".
  DirectProcedure(ChartPosition position, IProcedureFactory* factory);
  // From a saved flight plan; the direct-to adds no keys of its own.
  DirectProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section, unsigned index,
                  IProcedureFactory* factory);

  Type getType() const override { return DIRECT; }
  std::string getName() const override { return name; }
  bool isLocationAltitudeMutable() const override { return true; }
  void calculateCourseList(ChartPosition position, double altitude, double heading) override;
  // "Direct: " and the element's short label; "Direct: User Position" for a free position.
  void recalculateName(IChartElementSource* chart) override;

 private:
  DirectProcedure(IChartElementSource* chart, IChartElement* element, int index, IProcedureFactory* factory);

  std::string name;
};

#endif
