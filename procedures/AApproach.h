#ifndef VANTREL_AAPPROACH_H
#define VANTREL_AAPPROACH_H

#include "AProcedure.h"

class AirportElement;
class IPilotMessages;
struct Runway;

// Where an approach lands: the airport (element index), the runway (index in its list), the course
// of the landing direction (degrees true) and the end landed on (the one named first or second).
struct AppRunway {
  int airportIndex = 0;
  int runwayIndex = 0;
  double runwayBearing = 0.0;
  bool firstEnd = true;
};

// Where the final approach fix lies: a distance out from the threshold against a final course, a
// chart element, or a position; with its altitude in metres.
struct FinalApproachFix {
  enum Kind { RELATIVE_TO_THRESHOLD = 0, CHART_ELEMENT = 1, POSITION = 2 };

  static FinalApproachFix fromThreshold(double distanceNm, double finalCourse, double altitude) {
    FinalApproachFix fix;
    fix.distanceNm = distanceNm;
    fix.finalCourse = finalCourse;
    fix.altitude = altitude;
    return fix;
  }

  Kind kind = RELATIVE_TO_THRESHOLD;
  double distanceNm = 0.0;
  double finalCourse = 0.0;
  int elementIndex = -1;
  ChartPosition position{0, 0};
  double altitude = 0.0;
};

// What an approach reads when it is made: the chart that holds its airport and the message area its
// warnings go to (null: none are shown).
struct ApproachServices {
  IChartElementSource* chart = nullptr;
  IPilotMessages* messages = nullptr;
};

// The common part of the approaches to a runway end: the threshold and its elevation from the chart,
// the final approach fix with its altitude, the straight final from the fix down to the threshold,
// and the warnings that the threshold is only estimated or the data's accuracy is poor, which stay
// until the approach is gone. An approach cannot be dragged; saved plans tell its kind by its id.
class AApproach : public AProcedure {
 public:
  // Above the threshold where the final ends, metres, unless the altitude is checked.
  static constexpr double FINAL_END_HEIGHT = 20.0;
  // The farthest a saved threshold may lie from the runway end it is matched to when its designator
  // is no longer found, metres (2 NM).
  static constexpr double FARTHEST_MOVED_THRESHOLD = 3704.0;
  static constexpr const char* NOT_FOUND = "Invalid Approach Procedure: Airport or runway not found.";

  ~AApproach() override;

  // The runway end's designator as stored, or made from the runway's heading when none is stored.
  static std::string designatorOf(const Runway& runway, bool firstEnd);

  Type getType() const override { return APPROACH; }
  std::string getName() const override { return name; }
  bool isDraggable() const override { return false; }
  // The final approach fix, not the course's last point.
  ChartPosition getFinalPosition() const override { return fafPosition; }
  void insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                   unsigned index) const override;
  // "FinalApproach" or "TrafficPatternApproach", stored under "appId".
  virtual const std::string& getAppId() const = 0;

  // False for an approach read from a saved plan whose airport or runway end is not in the chart
  // data: it has no course and is not flown.
  bool hasRunway() const { return runwayFound; }
  const AppRunway& getRunway() const { return appRunway; }
  ChartPosition getThreshold() const { return threshold; }
  bool isThresholdKnown() const { return thresholdKnown; }
  double getThresholdElevation() const { return thresholdElevation; }
  double getFafAltitude() const { return fafAltitude; }
  double getRunwayLength() const { return runwayLength; }
  bool isRunwayLengthKnown() const { return runwayLengthKnown; }
  int getAccuracy() const { return accuracy; }
  // Metres from the threshold to the fix.
  double getFinalLength() const { return finalLength; }

 protected:
  // For a runway the chart holds (the caller checks with findsRunway and fixExists).
  AApproach(const ApproachServices& services, const AppRunway& runway, const FinalApproachFix& fix,
            IProcedureFactory* factory);
  // From a saved plan: the fix, then the runway end by its designator, else the end whose threshold
  // lies nearest the saved one within FARTHEST_MOVED_THRESHOLD.
  AApproach(const ApproachServices& services, const IniFile& file, const std::string& section, unsigned index,
            IProcedureFactory* factory);

  // Whether the chart holds the airport with the runway and the fix; else said in the log.
  static bool findsRunway(IChartElementSource* chart, const AppRunway& runway);
  static bool fixExists(IChartElementSource* chart, const FinalApproachFix& fix);

  // The straight final from the fix down to the threshold, with the warnings posted again; empty for
  // an approach without its runway.
  CourseList buildFinal();
  // The course from the fix to the threshold; the runway's course when the fix lies on the threshold.
  double finalCourse() const;

  double fafAltitude = 0.0;
  ChartPosition fafPosition{0, 0};
  ChartPosition threshold{0, 0};
  // The threshold of the runway's other end, where a circuit's upwind leg starts.
  ChartPosition farEnd{0, 0};
  double thresholdElevation = 0.0;
  AppRunway appRunway;
  double finalLength = 3704.0;

 private:
  void init(AirportElement* airport, const Runway& runway, bool firstEnd);
  void placeFix(IChartElementSource* chart, const FinalApproachFix& fix);
  // Finds the saved runway end again; false when the airport or a near enough end is missing.
  bool matchRunway(AirportElement* airport, const std::string& designator, const ChartPosition& savedThreshold);
  void chooseRunway(AirportElement* airport, int index, bool firstEnd);
  const void* accuracyKey() const;

  IPilotMessages* messages = nullptr;
  std::string name;
  bool thresholdKnown = false;
  double runwayLength = 0.0;
  bool runwayLengthKnown = false;
  int accuracy = 0;
  bool runwayFound = false;
};

#endif
