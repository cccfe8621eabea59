/*
 * Builds the final leg of an approach, from the final approach fix to a runway threshold, and
 * saves and restores it. One constructor takes a chosen runway and fix; the other reads saved
 * values and searches the current chart data for the runway again. Both go through init, which
 * derives threshold, elevation, length and accuracy and sets runwayFound, without which buildFinal
 * returns no course. buildFinal also shows the warnings and measures the length that finalCourse
 * relies on.
 */
#include "AApproach.h"

#include "AirportElement.h"
#include "IChartElementSource.h"
#include "IPilotMessages.h"
#include "IniFile.h"
#include "Runway.h"
#include "convertTo.h"
#include "courseLegs.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "runwayDesignators.h"
#include "runwayThresholds.h"
#include "stringUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The length a runway of unknown length is taken to have: 600 ft.
constexpr double UNKNOWN_RUNWAY_LENGTH = 182.88;
// The accuracy class up to which the pilot is warned (0 unknown, 1 low, 2 medium).
constexpr int WARNED_ACCURACY = 2;
// A final shorter than this (metres) has no course of its own.
constexpr double SHORTEST_FINAL = 1.0;
// Indexed by accuracy class, so it needs an entry for each value from 0 to WARNED_ACCURACY.
const char* const ACCURACY_NAMES[] = {"unknown", "low", "medium"};

// Null without a chart, and also when the element is no airport, because the dynamic_cast then
// fails.
AirportElement* airportOf(IChartElementSource* chart, int index) {
  return chart ? dynamic_cast<AirportElement*>(chart->getChartElement(index)) : nullptr;
}

bool holdsRunway(const AirportElement* airport, int index) {
  return airport && index >= 0 && index < static_cast<int>(airport->runways.size());
}

// The stored designator as saved plans compare it: without blanks around it, upper case.
std::string comparableDesignator(const std::string& stored) { return convertStringToUpper(stripSpaces(stored)); }

ChartPosition thresholdOf(const AirportElement* airport, const Runway& runway, bool firstEnd) {
  ChartPosition position{0, 0};
  selectThreshholdPosition(airport, &runway, firstEnd, position);
  return position;
}

}  // namespace

std::string AApproach::designatorOf(const Runway& runway, bool firstEnd) {
  const std::string& stored = firstEnd ? runway.name0 : runway.name1;
  if (!stored.empty()) return stored;
  // In floating point: a direction read from the chart data may be any 32-bit value.
  return dir2Label(static_cast<float>(runway.direction) + (firstEnd ? 0.0f : 180.0f));
}

AApproach::AApproach(const ApproachServices& services, const AppRunway& runway, const FinalApproachFix& fix,
                     IProcedureFactory* factory)
    : AProcedure(factory), appRunway(runway), messages(services.messages) {
  AirportElement* airport = airportOf(services.chart, runway.airportIndex);
  // Leaves an approach without a runway; findsRunway lets a caller test for this beforehand.
  if (!holdsRunway(airport, runway.runwayIndex)) return;
  placeAtElement(airport, runway.airportIndex);
  init(airport, airport->runways[static_cast<size_t>(runway.runwayIndex)], runway.firstEnd);
  // Must follow init, since a fix relative to the threshold is measured from the position found
  // there.
  placeFix(services.chart, fix);
}

AApproach::AApproach(const ApproachServices& services, const IniFile& file, const std::string& section,
                     unsigned index, IProcedureFactory* factory)
    : AProcedure(services.chart, factory, file, section, index), messages(services.messages) {
  const std::string prefix = keyPrefix(index);
  fafAltitude = savedNumber(file, section, prefix + "fafAlt");
  fafPosition = {savedNumber(file, section, prefix + "fafPos.longitude"),
                 savedNumber(file, section, prefix + "fafPos.latitude")};
  const ChartPosition savedThreshold{savedNumber(file, section, prefix + "threshold.longitude"),
                                     savedNumber(file, section, prefix + "threshold.latitude")};
  // The base constructor has already run, so its location index can be used here.
  appRunway.airportIndex = locationChartIndex;
  AirportElement* airport =
      locationType == CHART_ELEMENT_LOCATION ? airportOf(services.chart, locationChartIndex) : nullptr;
  // A failed match is only logged: the object lives on without a runway, and buildFinal gives an
  // empty course.
  if (!matchRunway(airport, file.get(section, prefix + "threshold.name"), savedThreshold)) {
    diag("Saved approach %s in %s: %s\n", prefix.c_str(), section.c_str(), NOT_FOUND);
  }
}

// Both warnings stay up until removed and are keyed by addresses inside this object, so they have
// to go before it does.
AApproach::~AApproach() {
  if (!messages) return;
  messages->remove(this);
  messages->remove(accuracyKey());
}

// One byte past this gives a second distinct key, so the accuracy warning and the threshold
// warning can be shown and removed independently. It serves as a key only and is not read through.
const void* AApproach::accuracyKey() const { return reinterpret_cast<const char*>(this) + 1; }

bool AApproach::findsRunway(IChartElementSource* chart, const AppRunway& runway) {
  if (holdsRunway(airportOf(chart, runway.airportIndex), runway.runwayIndex)) return true;
  diag("Approach refused: the chart data hold no airport %d with runway %d\n", runway.airportIndex,
       runway.runwayIndex);
  return false;
}

bool AApproach::fixExists(IChartElementSource* chart, const FinalApproachFix& fix) {
  // Only a fix given as a chart element can be missing; the other kinds carry their own numbers
  // and pass.
  if (fix.kind != FinalApproachFix::CHART_ELEMENT || (chart && chart->getChartElement(fix.elementIndex))) return true;
  diag("Approach refused: the chart data hold no final approach fix %d\n", fix.elementIndex);
  return false;
}

void AApproach::init(AirportElement* airport, const Runway& runway, bool firstEnd) {
  // Stands in until buildFinal measures the real length. Being above SHORTEST_FINAL, it makes
  // finalCourse use the bearing from fix to threshold.
  finalLength = 2.0 * units::METRES_PER_NAUTICAL_MILE;
  // The poorer class decides: a medium runway at a low airport counts as low.
  accuracy = std::min(runway.getAccuracy(), airport->getAccuracy());
  runwayLength = runway.length < 0 ? UNKNOWN_RUNWAY_LENGTH : runway.length * units::METRES_PER_FOOT;
  runwayLengthKnown = runway.length > 0;
  name = "App: RWY " + designatorOf(runway, firstEnd) + " " + airport->ident;
  // The correction for parallel runways is used only when neither threshold is known and the first
  // end has a stored name; otherwise the chosen end is taken directly.
  if (runway.threshold0Known || runway.threshold1Known || runway.name0.empty()) {
    thresholdKnown = selectThreshholdPosition(airport, &runway, firstEnd, threshold);
  } else {
    // Both ends estimated: parallel runways are moved apart as the map draws them.
    ChartPosition first{0, 0}, second{0, 0};
    selectAndCorrectThresholdPositions(airport, &runway, first, second);
    threshold = firstEnd ? first : second;
    thresholdKnown = false;
  }
  farEnd = thresholdOf(airport, runway, !firstEnd);
  int elevation = 0;
  selectThreshholdElevation(airport, &runway, firstEnd, elevation);
  thresholdElevation = elevation * units::METRES_PER_FOOT;
  runwayFound = true;
}

void AApproach::placeFix(IChartElementSource* chart, const FinalApproachFix& fix) {
  fafAltitude = fix.altitude;
  switch (fix.kind) {
    case FinalApproachFix::RELATIVE_TO_THRESHOLD: {
      // The fix lies back along the final course, hence the minus signs: 5 NM on course 90 gives
      // -9260 m in x and 0 in z, with the altitude between them.
      const double d = fix.distanceNm * units::METRES_PER_NAUTICAL_MILE, b = fix.finalCourse / DEGREES_PER_RADIAN;
      fafPosition = Vector3df642ChartPosition(
          threshold, irr::core::vector3d<double>(-d * std::sin(b), fix.altitude, -d * std::cos(b)));
      break;
    }
    case FinalApproachFix::CHART_ELEMENT:
      // A missing element leaves fafPosition as it was; fixExists is the check for this.
      if (IChartElement* element = chart ? chart->getChartElement(fix.elementIndex) : nullptr) {
        fafPosition = element->getPosition();
      }
      break;
    case FinalApproachFix::POSITION:
      fafPosition = fix.position;
      break;
  }
}

// Tries the saved designator first and falls back on distance. On success chooseRunway has filled
// in the runway; on failure appRunway keeps its runway fields.
bool AApproach::matchRunway(AirportElement* airport, const std::string& designator,
                            const ChartPosition& savedThreshold) {
  if (!airport || airport->runways.empty()) return false;
  const std::vector<Runway>& runways = airport->runways;
  if (!designator.empty()) {
    for (size_t i = 0; i < runways.size(); ++i) {
      for (const bool firstEnd : {true, false}) {
        // Only the chart's name is normalised here, because insertInIni has already written the
        // saved one in that form.
        if (designator != comparableDesignator(firstEnd ? runways[i].name0 : runways[i].name1)) continue;
        chooseRunway(airport, static_cast<int>(i), firstEnd);
        return true;
      }
    }
  }
  // The designator changed: the end whose threshold lies nearest the saved one, if it is near.
  double best = std::numeric_limits<double>::max();
  int bestIndex = -1;
  bool bestFirst = true;
  for (size_t i = 0; i < runways.size(); ++i) {
    for (const bool firstEnd : {true, false}) {
      const double d = calcDistance2(savedThreshold, thresholdOf(airport, runways[i], firstEnd));
      // Equal distances keep the end found first, and a NaN distance is passed over.
      if (!(d < best)) continue;
      best = d;
      bestIndex = static_cast<int>(i);
      bestFirst = firstEnd;
    }
  }
  // If no end was measured, best is still the largest double, so the range test is what keeps
  // bestIndex -1 away from chooseRunway.
  if (!(best <= FARTHEST_MOVED_THRESHOLD)) return false;
  chooseRunway(airport, bestIndex, bestFirst);
  return true;
}

// The index must be valid for the airport's runways. The bearing is stored as well because
// finalCourse falls back on it.
void AApproach::chooseRunway(AirportElement* airport, int index, bool firstEnd) {
  const Runway& runway = airport->runways[static_cast<size_t>(index)];
  appRunway.runwayIndex = index;
  appRunway.firstEnd = firstEnd;
  selectRunwayDirection(&runway, firstEnd, appRunway.runwayBearing);
  init(airport, runway, firstEnd);
}

CourseList AApproach::buildFinal() {
  if (!runwayFound || locationType != CHART_ELEMENT_LOCATION) return {};
  // An unknown runway length is mentioned only together with an unknown threshold, as a further
  // line of the same message.
  if (messages && !thresholdKnown) {
    messages->showUntilRemoved(this, std::string("THRESHOLD POSITION UNKNOWN:\nusing extrapolated position") +
                                         (runwayLengthKnown ? "" : "\nRUNWAY LENGTH UNKNOWN"));
  }
  if (accuracy <= WARNED_ACCURACY) {
    const std::string warning =
        std::string("WARNING: Approach procedure\nwith ") + ACCURACY_NAMES[std::max(accuracy, 0)] + " accuracy";
    diag("%s\n", warning.c_str());
    // The log gets the warning even when there is no message service to show it.
    if (messages) messages->showUntilRemoved(accuracyKey(), warning);
  }
  // With the altitude check on, a tolerance of 30 ends the leg 45 above the threshold; otherwise
  // the fixed end height applies.
  const double endAltitude =
      thresholdElevation + (settings.checkAltitude ? 1.5 * settings.altitudeTolerance : FINAL_END_HEIGHT);
  // Keeps finalCourse in step with the current fix and threshold.
  finalLength = calcDistance2(threshold, fafPosition);
  return calcLine(fafPosition, threshold, fafAltitude, endAltitude, 1, false);
}

double AApproach::finalCourse() const {
  // The bearing between two nearly coincident points means nothing, so the runway's own bearing is
  // used below 1 m.
  return finalLength < SHORTEST_FINAL ? appRunway.runwayBearing : calcBearing2(fafPosition, threshold);
}

// Writes the keys that the restoring constructor reads, under the same prefix, after the base
// class has stored its part.
void AApproach::insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                            unsigned index) const {
  AProcedure::insertInIni(chart, file, section, index);
  const std::string prefix = keyPrefix(index);
  const auto set = [&](const char* key, const std::string& value) { file->set(section, prefix + key, value); };
  set("fafAlt", convertToString<double>(fafAltitude));
  set("fafPos.longitude", convertToString<double>(fafPosition.longitude));
  set("fafPos.latitude", convertToString<double>(fafPosition.latitude));
  AirportElement* airport = airportOf(chart, locationChartIndex);
  // If the runway cannot be found in this chart, no threshold keys are written.
  if (locationType == CHART_ELEMENT_LOCATION && holdsRunway(airport, appRunway.runwayIndex)) {
    const Runway& runway = airport->runways[static_cast<size_t>(appRunway.runwayIndex)];
    // Taken afresh instead of from the threshold member, which init may have shifted for parallel
    // runways: matchRunway compares the saved position with these unshifted ones.
    const ChartPosition at = thresholdOf(airport, runway, appRunway.firstEnd);
    set("threshold.longitude", convertToString<double>(at.longitude));
    set("threshold.latitude", convertToString<double>(at.latitude));
    set("threshold.name", comparableDesignator(appRunway.firstEnd ? runway.name0 : runway.name1));
  }
  set("appId", getAppId());
}
