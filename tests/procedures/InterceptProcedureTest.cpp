#include "DiagnosticsCapture.h"
#include "InterceptProcedure.h"
#include "ProcedureFixture.h"
#include "courseEntries.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// A VOR "KLO" at the fixture's origin, the element 0 of the chart.
class InterceptProcedureTest : public ::testing::Test {
 protected:
  InterceptProcedureTest() {
    home.installDataSet("set", "V", {SamplePointElement(IChartElement::VOR, "KLO", {offset(0, 0)})});
    chart = home.open();
  }

  std::unique_ptr<InterceptProcedure> make(double courseToElement, bool to, double offsetAngle = 45.0) {
    return InterceptProcedure::atElement(chart.get(), 0, courseToElement, offsetAngle, to, &factory);
  }

  // The saved form of the keys at position 0, read back.
  std::unique_ptr<InterceptProcedure> readBack(const IniFile& file) {
    return std::make_unique<InterceptProcedure>(chart.get(), file, "Plan", 0, &factory);
  }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
  FixtureFactory factory;
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The line through the element: ahead of the aircraft the course runs along it.
double acrossLine(const ChartPosition& at, double course) {
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(offset(0, 0), at, 0.0, 10000.0);
  return v.X * std::cos(course / DEGREES_PER_RADIAN) - v.Z * std::sin(course / DEGREES_PER_RADIAN);
}

}  // namespace

// Radial 90 "to" is the line on course 270 towards the element, flown on 90 at the end (away from
// the element's far side); "from" is flown on 270. The last point lies 100 m past the one before.
TEST_F(InterceptProcedureTest, TheCourseJoinsTheLineInTheChosenDirectionAndRunsOn100Metres) {
  for (const bool to : {true, false}) {
    const std::unique_ptr<InterceptProcedure> intercept = make(wrap360(90 + 180), to);
    ASSERT_TRUE(intercept);
    EXPECT_EQ(intercept->getType(), IProcedure::INTERCEPT);
    EXPECT_TRUE(endsWith(intercept->getName(), to ? " 90 (to)" : " 90 (from)")) << intercept->getName();
    EXPECT_EQ(intercept->getName().rfind("Intercept: KLO", 0), 0u) << intercept->getName();
    intercept->calculateCourseList(offset(-6000, 9000), 1000.0, 180.0);
    const CourseList& course = intercept->getCourse();
    ASSERT_GE(course.size(), 3u);
    const CourseElement& last = course.back();
    const CourseElement& before = *std::prev(course.end(), 2);
    EXPECT_NEAR(calcDistance2(before.position, last.position), 100.0, 0.5);
    EXPECT_EQ(last.bearing, before.bearing);
    EXPECT_EQ(last.altitude, before.altitude);
    EXPECT_NEAR(std::fabs(AngleDiff(last.bearing, to ? 90.0 : 270.0)), 0.0, 1.0) << to;
    EXPECT_NEAR(acrossLine(last.position, 90.0), 0.0, 30.0) << to;
    // Without a target altitude the interception keeps the aircraft's.
    for (const CourseElement& point : course) EXPECT_EQ(point.altitude, 1000.0);
  }
}

TEST_F(InterceptProcedureTest, ATargetAltitudeIsReachedAtTheEndOfTheCourse) {
  const std::unique_ptr<InterceptProcedure> intercept = make(270, true);
  intercept->setLocationAltitude(1500.0);
  intercept->calculateCourseList(offset(-6000, 9000), 1000.0, 180.0);
  const CourseList& course = intercept->getCourse();
  EXPECT_EQ(course.front().altitude, 1000.0);
  EXPECT_NEAR(course.back().altitude, 1500.0, 1e-6);
  // A change within 5 m is left alone.
  intercept->setLocationAltitude(1004.0);
  intercept->calculateCourseList(offset(-6000, 9000), 1000.0, 180.0);
  EXPECT_EQ(intercept->getCourse().back().altitude, 1000.0);
}

// The number in the name is the radial (180 + courseToElement), rounded half up; 359.5 and above
// show as 360.
TEST_F(InterceptProcedureTest, TheNameShowsTheRadialRoundedHalfUp) {
  const struct {
    double courseToElement;
    const char* shown;
  } cases[] = {{179.6, " 360 (to)"}, {180.0, " 0 (to)"}, {272.5, " 93 (to)"}, {0.4, " 180 (to)"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(endsWith(make(c.courseToElement, true)->getName(), c.shown))
        << c.courseToElement << ": " << make(c.courseToElement, true)->getName();
  }
}

TEST_F(InterceptProcedureTest, WithoutTheElementThereIsNoIntercept) {
  DiagnosticsCapture log;
  EXPECT_FALSE(InterceptProcedure::atElement(chart.get(), 7, 90, 45, true, &factory));
  EXPECT_FALSE(InterceptProcedure::atElement(nullptr, 0, 90, 45, true, &factory));
  EXPECT_NE(log.take().find("Intercept refused"), std::string::npos);
}

TEST_F(InterceptProcedureTest, TheSavedFormKeepsSixSignificantDigitsAndReadsValuesAsTheyAre) {
  const std::unique_ptr<InterceptProcedure> intercept = make(1000.0 / 3.0, true, 272.5);
  IniFile file;
  intercept->insertInIni(chart.get(), &file, "Plan", 0);
  EXPECT_EQ(file.get("Plan", "proc[0].courseToElement"), "333.333");
  EXPECT_EQ(file.get("Plan", "proc[0].interceptOffset"), "272.5");
  EXPECT_EQ(file.get("Plan", "proc[0].to"), "1");
  EXPECT_EQ(file.get("Plan", "proc[0].loctype"), "2");
  const std::unique_ptr<InterceptProcedure> read = readBack(file);
  EXPECT_EQ(read->getCourseToElement(), 333.333);
  EXPECT_EQ(read->getInterceptOffset(), 272.5);
  EXPECT_TRUE(read->isTo());
  EXPECT_EQ(read->getName(), "Intercept: KLO 153 (to)");

  const struct {
    const char *to, *offset, *course;
    bool readTo;
    double readOffset, readCourse;
  } cases[] = {
      {"2", "10", "90", true, 10.0, 90.0},     // an offset the dialog refuses stays
      {"abc", "x", "", false, 0.0, 0.0},       // unreadable or missing: 0 and false
      {"0", "-30.5", "720", false, -30.5, 720.0},
  };
  for (const auto& c : cases) {
    file.set("Plan", "proc[0].to", c.to);
    file.set("Plan", "proc[0].interceptOffset", c.offset);
    file.set("Plan", "proc[0].courseToElement", c.course);
    if (!*c.course) file.removeValue("Plan", "proc[0].courseToElement");
    const std::unique_ptr<InterceptProcedure> saved = readBack(file);
    EXPECT_EQ(saved->isTo(), c.readTo) << c.to;
    EXPECT_EQ(saved->getInterceptOffset(), c.readOffset) << c.offset;
    EXPECT_EQ(saved->getCourseToElement(), c.readCourse) << c.course;
  }
}

// Away from a chart element the name says only what it is.
TEST_F(InterceptProcedureTest, ANameWithoutChartSaysOnlyWhatItIs) {
  const std::unique_ptr<InterceptProcedure> intercept = make(90, false);
  intercept->recalculateName(nullptr);
  EXPECT_EQ(intercept->getName(), InterceptProcedure::UNPLACED_NAME);
}
