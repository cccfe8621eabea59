#include "DiagnosticsCapture.h"
#include "HoldingProcedure.h"
#include "ProcedureFixture.h"
#include "courseEntries.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

class HoldingProcedureTest : public ::testing::Test {
 protected:
  HoldingProcedureTest() {
    home.installDataSet("set", "V", {SamplePointElement(IChartElement::VOR, "KLO", {offset(0, 0)})});
    chart = home.open();
  }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
};

std::vector<CourseElement> points(const IProcedure& procedure) {
  return std::vector<CourseElement>(procedure.getCourse().begin(), procedure.getCourse().end());
}

}  // namespace

// Without an entry (made at the own position) the circuit alone: two 90-degree turns from the
// inbound course, the outbound leg, two more turns and the inbound leg back to the fix, joined
// without repeated points: 6 + 6 + 4 + 6 + 6 + 5 points and the first turn's first.
TEST_F(HoldingProcedureTest, TheCircuitTurnsTwiceFliesOutboundTurnsTwiceAndReturnsToTheFix) {
  const struct {
    const char* name;
    double course;
    bool right;
    double turn2, outbound, turn4;  // the bearings where the pieces start
  } cases[] = {
      {"right turns, inbound 90", 90, true, 180, 270, 0},
      {"left turns, inbound 90", 90, false, 0, 270, 180},
      {"right turns, inbound 300", 300, true, 30, 120, 210},
  };
  for (const auto& c : cases) {
    HoldingProcedure holding(offset(0, 0), c.course, 2.0, c.right, nullptr);
    holding.placeAtOwnPosition(offset(0, 0));
    holding.calculateCourseList(offset(5000, 5000), 1000.0, 0.0);
    const std::vector<CourseElement> p = points(holding);
    ASSERT_EQ(p.size(), 33u) << c.name;
    EXPECT_EQ(p[0].bearing, c.course) << c.name;
    EXPECT_EQ(p[6].bearing, c.turn2) << c.name;
    EXPECT_NEAR(p[12].bearing, c.outbound, 0.05) << c.name;  // the leg's great circle
    EXPECT_NEAR(calcDistance2(p[12].position, p[16].position), 2 * 1852.0, 1.0) << c.name;
    EXPECT_EQ(p[22].bearing, c.turn4) << c.name;
    EXPECT_LT(calcDistance2(p[0].position, offset(0, 0)), 0.01) << c.name;
    EXPECT_LT(calcDistance2(p.back().position, offset(0, 0)), 0.01) << c.name;
    EXPECT_NEAR(std::fabs(AngleDiff(p.back().bearing, c.course)), 0.0, 1.0) << c.name;
    for (const CourseElement& point : p) EXPECT_FALSE(point.isEntry) << c.name;
    // The half-circles lie on the side of the turns: 2 radii (115 kt at 3 degrees per second).
    const irr::core::vector3d<double> farthest = ChartPosition2Vector3df64(offset(0, 0), p[12].position, 0, 10000);
    const double across = farthest.X * std::cos(c.course / DEGREES_PER_RADIAN) -
                          farthest.Z * std::sin(c.course / DEGREES_PER_RADIAN);
    EXPECT_NEAR(across, (c.right ? 2 : -2) * 115 * 0.514444444 / (3.0 / DEGREES_PER_RADIAN), 2.0) << c.name;
  }
}

// With a location the perfect entry leads from the aircraft onto the inbound course at the fix and
// changes the altitude to the holding's; the circuit is flown level there.
TEST_F(HoldingProcedureTest, TheEntryLeadsOntoTheInboundCourseAtTheHoldingsAltitude) {
  const std::unique_ptr<HoldingProcedure> holding = HoldingProcedure::atElement(chart.get(), 0, 90, 2.0, true, nullptr);
  ASSERT_TRUE(holding);
  holding->calculateCourseList(offset(8000, 6000), 1000.0, 200.0);
  const CourseList entry = calcPerfectEntry(offset(8000, 6000), 1000.0, 200.0, offset(0, 0), 1000.0, 90, 115, 3);
  const std::vector<CourseElement> level = points(*holding);
  ASSERT_EQ(level.size(), entry.size() - 1 + 33);
  EXPECT_TRUE(level.front().isEntry);
  EXPECT_FALSE(level[entry.size() - 1].isEntry);
  for (size_t i = entry.size() - 1; i < level.size(); ++i) EXPECT_EQ(level[i].altitude, 1000.0) << i;

  holding->setLocationAltitude(1500.0);
  holding->calculateCourseList(offset(8000, 6000), 1000.0, 200.0);
  const std::vector<CourseElement> climbing = points(*holding);
  EXPECT_EQ(climbing.front().altitude, 1000.0);
  for (size_t i = entry.size() - 1; i < climbing.size(); ++i) EXPECT_EQ(climbing[i].altitude, 1500.0) << i;
}

// A holding never finishes: the plan stays in it until the pilot goes on.
TEST_F(HoldingProcedureTest, AHoldingNeverSwitchesToTheNextProcedure) {
  HoldingProcedure holding(offset(0, 0), 90, 1.0, true, nullptr);
  holding.calculateCourseList(offset(3000, 0), 500.0, 270.0);
  const CourseElement& end = holding.getCourse().back();
  holding.updatePosRelated(end.position, end.altitude, 100.0, end.bearing);
  EXPECT_FALSE(holding.shallSwitchToNextProc());
  EXPECT_EQ(holding.getType(), IProcedure::HOLDING);
  EXPECT_TRUE(holding.isLocationAltitudeMutable());
}

TEST_F(HoldingProcedureTest, ItsNameFollowsTheFixAndAnUnknownElementIsRefused) {
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(HoldingProcedure::atElement(chart.get(), 9, 90, 2, true, nullptr), nullptr);
  EXPECT_NE(diagnostics.take().find("Holding refused: the chart data hold no element 9"), std::string::npos);
  const std::unique_ptr<HoldingProcedure> atVor = HoldingProcedure::atElement(chart.get(), 0, 90, 2, true, nullptr);
  EXPECT_EQ(atVor->getName(), "Holding: KLO");
  atVor->dragTo(offset(100, 100));
  EXPECT_EQ(atVor->getName(), "Holding at: User Position");
  EXPECT_EQ(atVor->getInboundCourse(), 90);

  HoldingProcedure own(offset(0, 0), 90, 2, true, nullptr);
  own.placeAtOwnPosition(offset(10, 10));
  EXPECT_EQ(own.getLocationType(), IProcedure::NO_LOCATION);
  EXPECT_FALSE(own.isDraggable());
  EXPECT_EQ(own.getName(), "Holding at: User Position");
}

// The holding's keys beside the common ones, six significant digits; a holding at a VOR finds it
// again. What is missing or unreadable reads as 0 (left turns).
TEST_F(HoldingProcedureTest, TheSavedHoldingKeepsItsCourseLegAndTurns) {
  const std::unique_ptr<HoldingProcedure> holding =
      HoldingProcedure::atElement(chart.get(), 0, 237.123456, 2.5, false, nullptr);
  IniFile file;
  holding->insertInIni(chart.get(), &file, "Plan", 1);
  const IniFile::Section& keys = file.getSection("Plan");
  EXPECT_EQ(keys.at("proc[1].course"), "237.123");
  EXPECT_EQ(keys.at("proc[1].dmedistance"), "2.5");
  EXPECT_EQ(keys.at("proc[1].rightturns"), "0");

  const HoldingProcedure read(chart.get(), file, "Plan", 1, nullptr);
  EXPECT_EQ(read.getName(), "Holding: KLO");
  EXPECT_EQ(read.getInboundCourse(), 237.123);
  EXPECT_EQ(read.getLegLength(), 2.5);
  EXPECT_FALSE(read.hasRightTurns());

  const struct {
    const char* name;
    const char* key;
    const char* value;  // null: removed
    double course, legLength;
    bool right;
  } cases[] = {
      {"no turn direction: left turns", "proc[1].rightturns", nullptr, 237.123, 2.5, false},
      {"turn direction 2: right turns", "proc[1].rightturns", "2", 237.123, 2.5, true},
      {"no leg length: 0", "proc[1].dmedistance", nullptr, 237.123, 0, false},
      {"a leg beyond any holding: 0", "proc[1].dmedistance", "1e300", 237.123, 0, false},
      {"no number for the course: 0", "proc[1].course", "north", 0, 2.5, false},
  };
  for (const auto& c : cases) {
    IniFile changed = file;
    if (c.value) {
      changed.set("Plan", c.key, c.value);
    } else {
      changed.removeValue("Plan", c.key);
    }
    const HoldingProcedure h(chart.get(), changed, "Plan", 1, nullptr);
    EXPECT_EQ(h.getInboundCourse(), c.course) << c.name;
    EXPECT_EQ(h.getLegLength(), c.legLength) << c.name;
    EXPECT_EQ(h.hasRightTurns(), c.right) << c.name;
  }
}
