#include "AirportChart.h"
#include "DiagnosticsCapture.h"
#include "FinalApproach.h"
#include "TrafficPatternApproach.h"
#include "courseEntries.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr double APPROACH_FT = 0.3048;

class ApproachTest : public ::testing::Test {
 protected:
  ApproachServices services() {
    if (!airports.chart) airports.open();
    return {airports.chart.get(), &messages};
  }

  // The final of airport 0's runway 0, first end (09L, course 090), 5 NM out at 3100 ft.
  std::unique_ptr<FinalApproach> final09(int runway = 0, bool firstEnd = true) {
    return FinalApproach::make(services(), {0, runway, 90.0, firstEnd},
                               FinalApproachFix::fromThreshold(5, 90, 3100 * APPROACH_FT), &factory);
  }

  AirportChart airports;
  ShownMessages messages;
  FixtureFactory factory;
};

irr::core::vector3d<double> flat(const ChartPosition& origin, const ChartPosition& at) {
  return ChartPosition2Vector3df64(origin, at, 0.0, 10000.0);
}

}  // namespace

// 5 NM before the threshold against the course 090: 9260 m west of it. The course is the perfect
// entry onto the fix and the final down to 20 m above the threshold; the final position is the fix.
TEST_F(ApproachTest, AFinalApproachEntersAtTheFixAndDescendsToTheThreshold) {
  const std::unique_ptr<FinalApproach> approach = final09();
  ASSERT_TRUE(approach);
  EXPECT_EQ(approach->getName(), "App: RWY 09L LSZX");
  EXPECT_EQ(approach->getType(), IProcedure::APPROACH);
  EXPECT_FALSE(approach->isDraggable());
  const irr::core::vector3d<double> faf = flat(approach->getThreshold(), approach->getFinalPosition());
  EXPECT_NEAR(faf.X, -9260.0, 0.5);
  EXPECT_NEAR(faf.Z, 0.0, 0.5);
  EXPECT_LT(calcDistance2(approach->getThreshold(), offset(-1000, 0)), 0.01);
  EXPECT_EQ(approach->getThresholdElevation(), 1500 * APPROACH_FT);

  approach->calculateCourseList(offset(-15000, 8000), 1200.0, 180.0);
  const CourseList& course = approach->getCourse();
  const CourseList entry = calcPerfectEntry(offset(-15000, 8000), 1200.0, 180.0, approach->getFinalPosition(),
                                            3100 * APPROACH_FT, calcBearing2(approach->getFinalPosition(),
                                                                    approach->getThreshold()),
                                            115, 3);
  ASSERT_EQ(course.size(), entry.size() + 5);
  EXPECT_TRUE(course.front().isEntry);
  const CourseElement& fafPoint = *std::next(course.begin(), static_cast<long>(entry.size()));
  EXPECT_FALSE(fafPoint.isEntry);
  EXPECT_NEAR(fafPoint.altitude, 3100 * APPROACH_FT, 1e-6);
  EXPECT_LT(calcDistance2(course.back().position, approach->getThreshold()), 0.5);
  EXPECT_NEAR(course.back().altitude, 1500 * APPROACH_FT + 20.0, 1e-6);
  EXPECT_NEAR(approach->getFinalLength(), 9260.0, 1.0);
  EXPECT_LT(calcDistance2(approach->getFinalPosition(), approach->getCourse().back().position), 9261.0);
  EXPECT_GT(calcDistance2(approach->getFinalPosition(), approach->getCourse().back().position), 9259.0);

  // With the altitude checked the final ends 1.5 tolerances above the threshold.
  factory.general.checkAltitude = true;
  const std::unique_ptr<FinalApproach> checked = final09();
  checked->calculateCourseList(offset(-15000, 8000), 1200.0, 180.0);
  EXPECT_NEAR(checked->getCourse().back().altitude, 1500 * APPROACH_FT + 22.86, 1e-6);
}

// What the runway record says of itself: the designator, the length, the threshold and the accuracy,
// with the warnings they raise.
TEST_F(ApproachTest, TheRunwayRecordGivesNameLengthThresholdAndWarnings) {
  Runway unnamed = runwayThrough(0, 0, 74, "", "");
  unnamed.threshold0Known = unnamed.threshold1Known = false;
  unnamed.length = -1;
  Runway zero = runwayThrough(0, 0, 90, "09", "27");
  zero.length = 0;
  zero.threshold1Known = false;
  Runway poor = runwayThrough(0, 0, 90, "09", "27");
  poor.accuracy = 1;
  airports.add("LSXA", offset(50000, 0), 1000, {unnamed, zero, poor});
  airports.open();
  const struct {
    int runway;
    bool firstEnd;
    const char* name;
    double length;
    bool lengthKnown, thresholdKnown;
    const char* thresholdMessage;
    const char* accuracyMessage;
  } cases[] = {
      {0, false, "App: RWY 25 LSXA", 182.88, false, false,
       "THRESHOLD POSITION UNKNOWN:\nusing extrapolated position\nRUNWAY LENGTH UNKNOWN", nullptr},
      {1, true, "App: RWY 09 LSXA", 0.0, false, true, nullptr, nullptr},
      {1, false, "App: RWY 27 LSXA", 0.0, false, false,
       "THRESHOLD POSITION UNKNOWN:\nusing extrapolated position\nRUNWAY LENGTH UNKNOWN", nullptr},
      {2, true, "App: RWY 09 LSXA", 6562 * APPROACH_FT, true, true, nullptr, "WARNING: Approach procedure\nwith low accuracy"},
  };
  for (const auto& c : cases) {
    messages.shown.clear();
    std::unique_ptr<FinalApproach> approach = FinalApproach::make(
        services(), {2, c.runway, 90, c.firstEnd}, FinalApproachFix::fromThreshold(3, 90, 600), &factory);
    ASSERT_TRUE(approach) << c.name;
    EXPECT_EQ(approach->getName(), c.name);
    EXPECT_NEAR(approach->getRunwayLength(), c.length, 1e-9) << c.name;
    EXPECT_EQ(approach->isRunwayLengthKnown(), c.lengthKnown) << c.name;
    EXPECT_EQ(approach->isThresholdKnown(), c.thresholdKnown) << c.name;
    approach->calculateCourseList(offset(0, 30000), 900.0, 90.0);
    std::vector<std::string> expected;
    for (const char* text : {c.thresholdMessage, c.accuracyMessage}) {
      if (text) expected.push_back(text);
    }
    std::vector<std::string> shown;
    for (const auto& [owner, text] : messages.shown) shown.push_back(text);
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << c.name;
    // The warnings last as long as the approach, not longer.
    approach.reset();
    EXPECT_TRUE(messages.shown.empty()) << c.name;
  }
}

// A heading the chart data garbled still makes a designator for either end.
TEST_F(ApproachTest, AnyStoredHeadingMakesADesignator) {
  Runway garbled;
  garbled.direction = std::numeric_limits<int32_t>::max();
  EXPECT_FALSE(AApproach::designatorOf(garbled, false).empty());
}

TEST_F(ApproachTest, AnApproachToARunwayOrFixTheChartLacksIsRefused) {
  DiagnosticsCapture log;
  EXPECT_FALSE(FinalApproach::make(services(), {0, 2, 90, true}, FinalApproachFix::fromThreshold(5, 90, 900), &factory));
  EXPECT_FALSE(FinalApproach::make(services(), {5, 0, 90, true}, FinalApproachFix::fromThreshold(5, 90, 900), &factory));
  FinalApproachFix missing;
  missing.kind = FinalApproachFix::CHART_ELEMENT;
  missing.elementIndex = 40;
  EXPECT_FALSE(TrafficPatternApproach::make(services(), {0, 0, 90, true}, missing, true, 900, &factory));
  EXPECT_NE(log.take().find("no final approach fix 40"), std::string::npos);
  missing.elementIndex = 1;
  const std::unique_ptr<TrafficPatternApproach> atElement =
      TrafficPatternApproach::make(services(), {0, 0, 90, true}, missing, true, 900, &factory);
  ASSERT_TRUE(atElement);
  EXPECT_LT(calcDistance2(atElement->getFinalPosition(), offset(20000, 0)), 0.01);
}

namespace {

// The circuits of airport 1's runway 36 (course 0): the fix 1 NM out, at the pattern altitude.
class TrafficPatternTest : public ApproachTest {
 protected:
  std::unique_ptr<TrafficPatternApproach> circuit(bool left, double finalCourse = 0.0, double fafFeet = 1400,
                                                  double patternFeet = 1400) {
    return TrafficPatternApproach::make(services(), {1, 0, 0.0, true},
                                        FinalApproachFix::fromThreshold(1, finalCourse, fafFeet * APPROACH_FT), left,
                                        patternFeet * APPROACH_FT, &factory);
  }
  // The course points flown on the heading (within half a degree) that are not the way in.
  static std::vector<CourseElement> flownOn(const IProcedure& procedure, double heading) {
    std::vector<CourseElement> found;
    for (const CourseElement& p : procedure.getCourse()) {
      if (!p.isEntry && std::fabs(AngleDiff(p.bearing, heading)) < 0.5) found.push_back(p);
    }
    return found;
  }
};

}  // namespace

// Runway course 360: the left circuit flies crosswind 270, downwind 180 west of the runway and base
// 090; the right one mirrors it east. The course ends on the joining point again.
TEST_F(TrafficPatternTest, TheCircuitLiesOnItsSideWithItsLegsOnTheirCourses) {
  const ChartPosition runwayCentre = offset(20000, 0);
  for (const bool left : {true, false}) {
    const std::unique_ptr<TrafficPatternApproach> approach = circuit(left);
    ASSERT_TRUE(approach);
    approach->calculateCourseList(offset(20000, 15000), 1000.0, 180.0);
    const CourseList& course = approach->getCourse();
    ASSERT_GT(course.size(), 30u);
    const double side = left ? -1.0 : 1.0;
    const std::vector<CourseElement> downwind = flownOn(*approach, 180.0);
    ASSERT_GE(downwind.size(), 5u) << left;
    for (const CourseElement& p : downwind) {
      EXPECT_GT(side * flat(runwayCentre, p.position).X, 1000.0) << left;
      EXPECT_NEAR(p.altitude, 1400 * APPROACH_FT, 1e-3) << left;
    }
    EXPECT_GE(flownOn(*approach, left ? 90.0 : 270.0).size(), 2u) << left;  // base
    // The upwind-to-crosswind turn ends on the crosswind course, as a way in.
    bool crosswind = false;
    for (const CourseElement& p : course) {
      crosswind = crosswind || (p.isEntry && std::fabs(AngleDiff(p.bearing, left ? 270.0 : 90.0)) < 0.5 &&
                                flat(runwayCentre, p.position).Z > 1000.0);
    }
    EXPECT_TRUE(crosswind) << left;
    // The final ends at the threshold 20 m above it.
    const auto atThreshold = std::find_if(course.begin(), course.end(), [&](const CourseElement& p) {
      return calcDistance2(p.position, approach->getThreshold()) < 0.5;
    });
    ASSERT_NE(atThreshold, course.end()) << left;
    EXPECT_NEAR(atThreshold->altitude, 400 * APPROACH_FT + 20.0, 1e-3);
    EXPECT_FALSE(atThreshold->isEntry);
    // Flown again from where it was joined.
    const CourseElement& last = course.back();
    const CourseElement& joining =
        *std::find_if(course.begin(), course.end(), [](const CourseElement& p) { return !p.isEntry; });
    EXPECT_EQ(last.position.longitude, joining.position.longitude);
    EXPECT_EQ(last.position.latitude, joining.position.latitude);
    EXPECT_EQ(last.bearing, joining.bearing);
  }
}

// A fix off the centre line away from the circuit (final course 350, the fix south-south-east)
// lengthens the left circuit's base, not the right one's; a final more than 65 degrees off the
// runway's course is turned onto as 65 degrees off.
TEST_F(TrafficPatternTest, TheBaseIsExtendedOnlyAwayFromAnOffsetFixAndTheFinalTurnIsLimited) {
  const std::unique_ptr<TrafficPatternApproach> left = circuit(true, 350.0);
  const std::unique_ptr<TrafficPatternApproach> right = circuit(false, 350.0);
  const std::unique_ptr<TrafficPatternApproach> centred = circuit(true, 0.0);
  for (IProcedure* approach : {static_cast<IProcedure*>(left.get()), static_cast<IProcedure*>(right.get()),
                               static_cast<IProcedure*>(centred.get())}) {
    approach->calculateCourseList(offset(20000, 15000), 1000.0, 180.0);
  }
  // The base leg's own five points beside the turns' ends.
  EXPECT_EQ(flownOn(*left, 90.0).size(), 7u);
  EXPECT_EQ(flownOn(*centred, 90.0).size(), 2u);
  EXPECT_EQ(flownOn(*right, 270.0).size(), 2u);

  for (const double finalCourse : {70.0, 290.0}) {
    const std::unique_ptr<TrafficPatternApproach> wide = circuit(finalCourse < 180, finalCourse);
    wide->calculateCourseList(offset(20000, 15000), 1000.0, 180.0);
    const CourseList& course = wide->getCourse();
    const auto atFix = std::find_if(course.begin(), course.end(), [&](const CourseElement& p) {
      return !p.isEntry && calcDistance2(p.position, wide->getFinalPosition()) < 0.5;
    });
    ASSERT_NE(atFix, course.end());
    EXPECT_NEAR(atFix->bearing, finalCourse < 180 ? 65.0 : 295.0, 1e-6) << finalCourse;
  }
}

// A pattern altitude more than 10 m above the start of the base-to-final turn adds a descent on the
// base; a fix at or below the threshold still gives a finite course.
TEST_F(TrafficPatternTest, APatternAboveTheBaseDescendsOnItAndAFixBelowTheThresholdStaysFinite) {
  const std::unique_ptr<TrafficPatternApproach> high = circuit(true, 0.0, 1400, 2400);
  high->calculateCourseList(offset(20000, 15000), 1000.0, 180.0);
  const std::vector<CourseElement> base = flownOn(*high, 90.0);
  ASSERT_GE(base.size(), 6u);
  EXPECT_NEAR(base.front().altitude, 2400 * APPROACH_FT, 1e-3);
  EXPECT_LT(base.back().altitude, 2400 * APPROACH_FT - 10.0);

  // A fix on the threshold (a saved plan's, say) makes a final of no length.
  std::vector<std::unique_ptr<TrafficPatternApproach>> odd;
  for (const double fafFeet : {400.0, 0.0}) odd.push_back(circuit(false, 0.0, fafFeet, 1400));
  odd.push_back(TrafficPatternApproach::make(services(), {1, 0, 0.0, true}, FinalApproachFix::fromThreshold(0, 0, 900),
                                             true, 1400 * APPROACH_FT, &factory));
  for (const auto& low : odd) {
    const double fafFeet = low->getFafAltitude() / APPROACH_FT;
    low->calculateCourseList(offset(20000, 15000), 1000.0, 180.0);
    ASSERT_FALSE(low->getCourse().empty());
    EXPECT_LT(low->getCourse().size(), 1000u);
    for (const CourseElement& p : low->getCourse()) {
      ASSERT_TRUE(std::isfinite(p.position.longitude) && std::isfinite(p.altitude)) << fafFeet;
    }
    EXPECT_TRUE(std::isfinite(low->calcTotalLength()));
  }
}

namespace {

// Saved approaches in the plan "Plan" at position 0.
class SavedApproachTest : public ApproachTest {
 protected:
  IniFile save(const AApproach& approach) {
    IniFile file;
    approach.insertInIni(airports.chart.get(), &file, "Plan", 0);
    return file;
  }
};

}  // namespace

TEST_F(SavedApproachTest, AnApproachIsSavedWithItsFixThresholdAndKindAndFindsItsRunwayAgain) {
  const std::unique_ptr<TrafficPatternApproach> circuit09 = TrafficPatternApproach::make(
      services(), {0, 0, 90.0, true}, FinalApproachFix::fromThreshold(2, 90, 2500 * APPROACH_FT), true, 2500 * APPROACH_FT, &factory);
  IniFile file = save(*circuit09);
  EXPECT_EQ(file.get("Plan", "proc[0].threshold.name"), "09L");
  EXPECT_EQ(file.get("Plan", "proc[0].appId"), "TrafficPatternApproach");
  EXPECT_EQ(file.get("Plan", "proc[0].isLeftTraffic"), "1");
  EXPECT_EQ(file.get("Plan", "proc[0].tpAltitude"), "762");
  EXPECT_EQ(file.get("Plan", "proc[0].fafAlt"), "762");
  EXPECT_EQ(file.get("Plan", "proc[0].loctype"), "2");

  // The database's thresholds moved 300 m: the designator still finds runway 0's first end.
  airports.airport(0).runways[0] = runwayThrough(0, 300, 90, "09L", "27R");
  airports.open();
  const TrafficPatternApproach read(services(), file, "Plan", 0, &factory);
  ASSERT_TRUE(read.hasRunway());
  EXPECT_EQ(read.getRunway().runwayIndex, 0);
  EXPECT_TRUE(read.getRunway().firstEnd);
  EXPECT_NEAR(read.getRunway().runwayBearing, 90.0, 0.1);
  EXPECT_EQ(read.getName(), "App: RWY 09L LSZX");
  EXPECT_LT(calcDistance2(read.getThreshold(), offset(-1000, 300)), 0.01);
  EXPECT_TRUE(read.isLeft());
  EXPECT_EQ(read.getPatternAltitude(), 762.0);
  EXPECT_EQ(read.getFafAltitude(), 762.0);

  file.set("Plan", "proc[0].isLeftTraffic", "2");
  file.removeValue("Plan", "proc[0].tpAltitude");
  const TrafficPatternApproach odd(services(), file, "Plan", 0, &factory);
  EXPECT_TRUE(odd.isLeft());
  EXPECT_EQ(odd.getPatternAltitude(), 0.0);
}

// A designator no runway has any more: the end with the nearest threshold, when it lies within 2 NM
// of the saved one; farther, or at an airport without runways, the approach has no runway and no
// course.
TEST_F(SavedApproachTest, AChangedDesignatorTakesTheNearestEndOnlyWhenItIsNear) {
  IniFile file = save(*final09(0, false));
  EXPECT_EQ(file.get("Plan", "proc[0].threshold.name"), "27R");
  const struct {
    const char* what;
    std::vector<Runway> runways;
    bool found;
    int runway;
    bool firstEnd;
  } cases[] = {
      {"renamed in place", {runwayThrough(0, 0, 180, "18", "36"), runwayThrough(0, 0, 80, "08", "26")}, true, 1,
       false},
      {"renamed and moved 5 km", {runwayThrough(0, 5000, 80, "08", "26")}, false, 0, true},
      {"no runways", {}, false, 0, true},
  };
  for (const auto& c : cases) {
    airports.airport(0).runways = c.runways;
    airports.open();
    DiagnosticsCapture log;
    FinalApproach read(services(), file, "Plan", 0, &factory);
    EXPECT_EQ(read.hasRunway(), c.found) << c.what;
    read.calculateCourseList(offset(-15000, 8000), 1200.0, 180.0);
    if (!c.found) {
      EXPECT_TRUE(read.getCourse().empty()) << c.what;
      EXPECT_NE(log.take().find(AApproach::NOT_FOUND), std::string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(read.getRunway().runwayIndex, c.runway) << c.what;
    EXPECT_EQ(read.getRunway().firstEnd, c.firstEnd) << c.what;
    EXPECT_FALSE(read.getCourse().empty()) << c.what;
  }
}
