#ifndef VANTREL_APROCEDURE_H
#define VANTREL_APROCEDURE_H

#include "IProcedure.h"

#include <string>
#include <vector>

class IChartElement;
class IProcedureFactory;

// What every procedure shares: its location, the settings it is flown with, its course and the
// guidance along it, dragging of the location and the common keys of its saved form. A derived
// procedure supplies the course computation, its name and its type. Main thread only.
class AProcedure : public IProcedure {
 public:
  ~AProcedure() override = default;
  AProcedure(const AProcedure&) = delete;
  AProcedure& operator=(const AProcedure&) = delete;

  unsigned getLocationType() const override { return locationType; }
  int getLocationChartIndex() const override { return locationChartIndex; }
  ChartPosition getLocationPosition() const override { return location; }
  bool isDraggable() const override { return locationType != NO_LOCATION; }
  void dragTo(const ChartPosition& position) override;
  void dragTo(IChartElementSource* chart, int index) override;
  bool isLocationAltitudeMutable() const override { return false; }
  void setLocationAltitude(double altitude) override { settings.targetAltitude = altitude; }
  double getLocationAltitude() const override { return settings.targetAltitude; }
  const ProcedureSettings& getSettings() const override { return settings; }

  const CourseList& getCourse() const override { return courseList; }
  ChartPosition getStartPosition() const override;
  ChartPosition getFinalPosition() const override;
  double calcTotalLength() const override;
  // On an empty course the closest point is the location, at the distance to it.
  double findClosest(const ChartPosition& position, double altitude, ChartPosition& closest, double& courseBearing,
                     double& courseAltitude, double& gradient, bool updateGuidance) override;
  // The desired altitude in metres at the aircraft's place along the closest stretch; sets the
  // cross-track distance, steering side and altitude deviation.
  double calculateSteeringErrors(const ChartPosition& closest, double courseBearing, double courseAltitude,
                                 double gradient, const ChartPosition& position, double heading, double altitude);

  void updatePosRelated(ChartPosition position, double altitude, double groundSpeed, double heading) override;
  bool shallSwitchToNextProc() override;
  const ProcedureGuidance& getGuidance() const override { return guidance; }
  double getDesiredBearing(const FlightData* flight) const override;
  void clearGuidance() override;

  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override;

  // Follows the location with the name; the base has no name to follow.
  virtual void recalculateName(IChartElementSource* chart) {}
  // Why the saved form could not be read as a usable procedure; empty when it could.
  const std::string& getLoadProblem() const { return loadProblem; }
  IProcedureFactory* getFactory() const { return factory; }

 protected:
  // The defaults, then the factory's general values.
  explicit AProcedure(IProcedureFactory* factory);
  // From the keys "proc[<index>].*" of a saved flight plan's section; a chart element that cannot
  // be found again leaves a procedure at the stored position.
  AProcedure(IChartElementSource* chart, IProcedureFactory* factory, const IniFile& file, const std::string& section,
             unsigned index);

  // The name a procedure has at its location: the prefix and the element's short label at a chart
  // element, the user-position name elsewhere (or without a chart); unchanged when the chart no
  // longer holds the element.
  void nameAtLocation(IChartElementSource* chart, const std::string& prefix, const std::string& userPosition,
                      std::string& name) const;
  // At the element of the index, where it lies.
  void placeAtElement(IChartElement* element, int index);
  // The target altitude, or the given one when none is set.
  double targetAltitudeOr(double altitude) const;
  // "proc[<index>].": the prefix of the procedure's keys in a saved flight plan's section.
  static std::string keyPrefix(unsigned index);
  // A saved number; 0 when missing, unreadable or not finite.
  static double savedNumber(const IniFile& file, const std::string& section, const std::string& key);
  // The course from now on, with what the guidance needs of it precomputed.
  void setCourse(CourseList course);

  unsigned locationType = NO_LOCATION;
  int locationChartIndex = 0;
  ChartPosition location{0, 0};
  ProcedureSettings settings;

 private:
  void readLocation(IChartElementSource* chart, const IniFile& file, const std::string& section,
                    const std::string& prefix);
  bool findsNextProcedure(const ChartPosition& position, double heading) const;

  IProcedureFactory* factory;
  CourseList courseList;
  // Metres from each course point to the end along the course.
  std::vector<double> remainingMetres;
  ProcedureGuidance guidance;
  bool switchToNext = false;
  std::string loadProblem;
};

#endif
