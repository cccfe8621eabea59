#ifndef VANTREL_IPROCEDURE_H
#define VANTREL_IPROCEDURE_H

#include "ChartPosition.h"

#include <limits>
#include <list>
#include <string>

class FlightData;
class IChartElementSource;
class IniFile;

// One point of a course, not a leg: straight legs and turns exist only as runs of points.
struct CourseElement {
  ChartPosition position{0, 0};
  // Metres.
  double altitude = 0.0;
  // The course flown at the point, degrees true.
  double bearing = 0.0;
  // The point belongs to the way into a procedure (drawn in the entry style), not to the procedure.
  bool isEntry = false;
};

// A course in flying order; its first point is the start.
using CourseList = std::list<CourseElement>;

// What a procedure is flown with: its planned speed and turn rate, its target altitude and when
// its warnings are raised. The defaults are those of a procedure no factory changed.
struct ProcedureSettings {
  // The target altitude that is not set: the course keeps the altitude it starts with.
  static constexpr double AUTO_ALTITUDE = std::numeric_limits<double>::max();

  double targetTurnRate = 3.0;            // degrees per second
  double targetGroundSpeed = 115.0;       // knots
  double targetAltitude = AUTO_ALTITUDE;  // metres
  double positionTolerance = 15.24;       // metres from the course before the course warning
  double altitudeTolerance = 15.24;       // metres from the course altitude before the altitude warning
  double speedTolerance = 10.0;           // knots from the target ground speed before its warning
  bool checkAltitude = false;
  bool checkCourse = false;
  bool checkGroundSpeed = false;
};

// What the procedure tells the aircraft once per frame (updatePosRelated). Altitudes of the aim
// point and the deviation are in feet; distances over the ground are metres unless told.
struct ProcedureGuidance {
  bool altitudeWarning = false;
  bool courseWarning = false;
  bool groundSpeedWarning = false;
  // Desired bearing from the aircraft to the aim point, degrees true; negative while there is
  // none (before the first update, without a course).
  double bearing = -1.0;
  double aimBearingFromClosest = -1.0;
  // The bearing of the course point that defines the aim point.
  double aimCourse = 0.0;
  // Remaining length in nautical miles; -1 before the first update.
  double length = -1.0;
  // Estimated time en route in seconds; -1 when not known.
  int ete = -1;
  ChartPosition closestPosition{0, 0};
  // Direction of the course at the closest point, degrees in [-180, 180].
  double closestBearing = 0.0;
  double closestAltitude = 0.0;  // metres
  // Altitude change of the closest stretch per metre over the ground.
  double altitudeGradient = 0.0;
  ChartPosition aimPosition{0, 0};
  double aimAltitude = 0.0;  // feet
  // Distance from the course line, nautical miles.
  double crossTrackDistance = 0.0;
  // Aircraft altitude minus the desired altitude, feet.
  double altitudeDeviation = 0.0;
  double desiredAltitude = 0.0;  // feet
  // The course lies to the right of the aircraft's heading.
  bool steerRight = false;
};

// One procedure of the flight plan (null, direct-to, holding, approach, intercept): where it leads,
// the course it flies and the guidance it gives along that course. The flight plan owns it, builds
// its course after every change of the plan and feeds it the aircraft's values every frame; maps,
// instruments and the autopilot output read it. Main thread only.
class IProcedure {
 public:
  // The factories' registration order.
  enum Type { NULL_PROCEDURE = 0, DIRECT = 1, HOLDING = 2, APPROACH = 3, INTERCEPT = 4 };
  // What the location is: nothing, a free position, or a chart element (getLocationChartIndex).
  enum LocationType : unsigned { NO_LOCATION = 0, FREE_LOCATION = 1, CHART_ELEMENT_LOCATION = 2 };

  virtual ~IProcedure() = default;

  virtual Type getType() const = 0;
  // UTF-8 display name.
  virtual std::string getName() const = 0;

  virtual unsigned getLocationType() const = 0;
  virtual int getLocationChartIndex() const = 0;
  virtual ChartPosition getLocationPosition() const = 0;
  virtual bool isDraggable() const = 0;
  // Move the location to a free position, or to the chart's element of the index (nothing without
  // the element). Neither recomputes the course; the caller does.
  virtual void dragTo(const ChartPosition& position) = 0;
  virtual void dragTo(IChartElementSource* chart, int index) = 0;
  virtual bool isLocationAltitudeMutable() const = 0;
  // Metres; ProcedureSettings::AUTO_ALTITUDE when not set.
  virtual void setLocationAltitude(double altitude) = 0;
  virtual double getLocationAltitude() const = 0;
  virtual const ProcedureSettings& getSettings() const = 0;

  // Rebuilds the course for an aircraft at the position, altitude (metres) and heading (degrees).
  virtual void calculateCourseList(ChartPosition position, double altitude, double heading) = 0;
  // The course as it is, without a copy; valid until the next calculateCourseList.
  virtual const CourseList& getCourse() const = 0;
  CourseList getCourseList() const { return getCourse(); }
  // (0, 0) for an empty course.
  virtual ChartPosition getStartPosition() const = 0;
  virtual ChartPosition getFinalPosition() const = 0;
  // Nautical miles along the whole course.
  virtual double calcTotalLength() const = 0;
  // The point of the course nearest the position (altitude in metres counts), with the course's
  // direction, altitude and gradient there. With updateGuidance the aim point, remaining length and
  // warnings follow, and the result is the ground distance to the course in metres.
  virtual double findClosest(const ChartPosition& position, double altitude, ChartPosition& closest,
                             double& courseBearing, double& courseAltitude, double& gradient, bool updateGuidance) = 0;

  // Once per frame: position, altitude in metres, ground speed in knots, heading in degrees.
  virtual void updatePosRelated(ChartPosition position, double altitude, double groundSpeed, double heading) = 0;
  // Instead, in a frame without a current position: no bearing, way left, time or warning (each
  // negative or false, as before the first update) until the next update.
  virtual void clearGuidance() = 0;
  // True once after the procedure was found finished.
  virtual bool shallSwitchToNextProc() = 0;
  virtual const ProcedureGuidance& getGuidance() const = 0;
  // The bearing to fly now, magnetic when the user shows bearings magnetic and a variation is known.
  virtual double getDesiredBearing(const FlightData* flight) const = 0;

  // Writes the procedure's keys "proc[<index>].<key>" into the section of a saved flight plan.
  virtual void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                           unsigned index) const = 0;

  double getBearing() const { return getGuidance().bearing; }
  double getLength() const { return getGuidance().length; }
  int getETE() const { return getGuidance().ete; }
  bool getAltitudeWarning() const { return getGuidance().altitudeWarning; }
  bool getCourseWarning() const { return getGuidance().courseWarning; }
  bool getGroundSpeedWarning() const { return getGuidance().groundSpeedWarning; }
};

#endif
