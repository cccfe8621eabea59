#ifndef VANTREL_IPROCEDURE_H
#define VANTREL_IPROCEDURE_H

#include "ProcedureLocation.h"

#include <vector>

class SensorManager;

// One procedure of the flight plan as the panels see it: where it leads and the bearing to fly.
class IProcedure {
 public:
  // getLocationType of a procedure that leads to a chart element.
  static constexpr int CHART_ELEMENT_LOCATION = 2;

  virtual ~IProcedure() = default;
  virtual int getLocationType() = 0;
  // The element index of the location; meaningful for CHART_ELEMENT_LOCATION.
  virtual int getLocationChartIndex() = 0;
  // Degrees the aircraft should fly now, magnetic when the user's bearing reference is magnetic
  // and a variation is known.
  virtual double getDesiredBearing(SensorManager* sensors) = 0;

  // 0 null, 1 direct, 2 holding, 3 approach, 4 intercept.
  virtual int getType() { return 0; }
  // What the map draws and drags. A procedure without a course draws nothing; one that is not
  // draggable keeps its location.
  virtual std::vector<CourseElement> getCourseList() { return {}; }
  virtual bool isDraggable() { return false; }
  virtual ChartPosition getLocationPosition() { return {0, 0}; }
  // Makes the location the procedure's own when it is draggable.
  virtual void dragTo(const ProcedureLocation& location) {}
  // The point of the course nearest the position (altitude in metres); the location when the
  // procedure has no course.
  virtual ChartPosition findClosest(const ChartPosition& position, double altitude) { return getLocationPosition(); }
};

#endif
