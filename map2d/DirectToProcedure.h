#ifndef VANTREL_DIRECTTOPROCEDURE_H
#define VANTREL_DIRECTTOPROCEDURE_H

#include "IProcedure.h"

// A direct-to procedure: a straight course from where the aircraft was when it was set to its
// location, a free position or a chart element. Its location can be dragged elsewhere.
class DirectToProcedure : public IProcedure {
 public:
  DirectToProcedure(const ProcedureLocation& location, const ChartPosition& from) : location(location), from(from) {}

  int getType() override { return DIRECT; }
  int getLocationType() override { return location.isChartElement() ? CHART_ELEMENT_LOCATION : FREE_LOCATION; }
  int getLocationChartIndex() override { return location.index; }
  // From the aircraft's position when known, else from the course's start.
  double getDesiredBearing(SensorManager* sensors) override;
  std::vector<CourseElement> getCourseList() override;
  bool isDraggable() override { return true; }
  ChartPosition getLocationPosition() override { return location.position; }
  // The course starts again where it started.
  void dragTo(const ProcedureLocation& to) override { location = to; }
  ChartPosition findClosest(const ChartPosition& position, double altitude) override;

  static constexpr int DIRECT = 1;
  static constexpr int FREE_LOCATION = 1;

 private:
  ProcedureLocation location;
  ChartPosition from;
};

#endif
