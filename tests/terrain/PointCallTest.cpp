/*
 * Tests PointCall in its two uses: taking heights for a row of positions from the terrain tree,
 * and finding which stretches of that row run through airspaces. A fill is prepared, continued
 * under a time budget until it reports that it is done, and then finished; fillAirspaceList does
 * the work in one call. Results are compared as plain tuples, and a fake clock makes the budget
 * run out at repeatable points.
 */
#include "AirspaceElement.h"
#include "ITerrainPointCallback.h"
#include "NavdbFakes.h"
#include "PointCall.h"
#include "TerrainFixtures.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>
#include <vector>

namespace {

// An airspace box of the class between the corners.
AirspaceElement* box(double west, double south, double east, double north, const std::string& airspaceClass = "E") {
  auto* airspace = new AirspaceElement();
  airspace->airspaceClass = airspaceClass;
  // Clockwise from the north-west corner, without repeating the first vertex at the end.
  airspace->vertices = {{west, north}, {east, north}, {east, south}, {west, south}};
  airspace->recalculateBoundingBox();
  return airspace;
}

// Positions along the latitude from the longitude on, one every 0.01 degrees.
PointCall* along(double latitude, double longitude, unsigned int count) {
  // The caller owns the result. Starting longitudes ending in 5 thousandths keep the positions off
  // box edges at whole hundredths.
  auto* call = new PointCall(nullptr, count, 0.25, 1000);
  for (unsigned int i = 0; i < count; ++i) call->positions[i] = {longitude + 0.01 * i, latitude};
  return call;
}

using Record = std::tuple<int, uint32_t, uint32_t>;

// Turns crossings into tuples that gtest can compare. The end is exclusive: {100, 5, 10} covers
// positions 5 to 9.
std::vector<Record> records(const PointCall& call) {
  std::vector<Record> out;
  for (const PointCall::Crossing& crossing : call.crossings) out.emplace_back(crossing.element, crossing.first, crossing.end);
  return out;
}

class AirspaceFillTest : public ::testing::Test {
 protected:
  AirspaceFillServices services() {
    AirspaceFillServices s;
    s.chart = &chart;
    // Captures the fixture, so the class name is read when the callback runs and not when
    // services() is called.
    s.isIrrelevantAirspace = [this](const std::string& name) { return name == irrelevantClass; };
    return s;
  }
  AreaTableSource chart;
  std::string irrelevantClass = "G";
};

// Every read of the clock moves it on by a millisecond, so a budget runs out after so many reads.
uint64_t ticks = 0;
// Ticks are milliseconds: tick 2500 gives 2 s and 500000000 ns past the base time. The count is
// not reset, so time only moves forward.
void tickingClock(timespec& now) {
  ++ticks;
  now.tv_sec = static_cast<time_t>(timebase::startSeconds() + 1000 + ticks / 1000);
  now.tv_nsec = static_cast<long>(ticks % 1000 * 1000000);
}

}  // namespace

TEST_F(TerrainTest, AProfileTakesItsHeightsFromTheTree) {
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::ramp(0, 1200)));
  PointCall call(nullptr, 3, 0.0025, 3000);
  call.positions = {{8.25, 47.5}, {8.75, 47.5}, {9.5, 47.5}};
  call.serve(terrain.root.get());
  // A quarter and three quarters of the way up the ramp give 300 and 900; 9.5 lies outside the
  // only tile and gives 0, which also becomes the minimum.
  EXPECT_EQ(call.heights, (std::vector<float>{300, 900, 0}));
  EXPECT_EQ(call.maxHeight, 900);
  EXPECT_EQ(call.minHeight, 0);
  PointCall empty(nullptr, 0, 1, 0);
  empty.serve(terrain.root.get());
  // With no positions the starting values remain, so the maximum is below the minimum.
  EXPECT_EQ(empty.maxHeight, -10000);
  EXPECT_EQ(empty.minHeight, 10000);
}

TEST_F(AirspaceFillTest, RecordsWhereTheProfileRunsThroughAirspaces) {
  chart.place(100, box(8.10, 47.10, 8.15, 47.20));
  chart.place(101, box(8.12, 47.14, 8.13, 47.16, "G"));   // irrelevant to this user
  chart.place(102, box(8.12, 47.14, 8.13, 47.16, "TP"));  // traffic patterns never count
  chart.place(103, box(8.17, 47.12, 8.30, 47.18));
  std::unique_ptr<PointCall> call(along(47.15, 8.055, 20));
  call->prepareAirspaceFill(services());
  EXPECT_TRUE(call->isFilling());
  EXPECT_TRUE(call->continueAirspaceFill(services(), 300));
  EXPECT_TRUE(call->isFillingFinished());
  // Enters at 5, leaves after 9; the second stays inside to the last position.
  EXPECT_EQ(records(*call), (std::vector<Record>{{100, 5, 10}, {103, 12, 20}}));
  call->finishAirspaceFill();
  EXPECT_TRUE(call->isFilledFinished());
  EXPECT_EQ(records(*call).size(), 2u);
}

TEST_F(AirspaceFillTest, LeavingAndComingBackMakesTwoRecords) {
  chart.place(7, box(8.10, 47.10, 8.15, 47.20));
  std::unique_ptr<PointCall> call(new PointCall(nullptr, 5, 1, 1));
  call->positions = {{8.12, 47.15}, {8.13, 47.15}, {8.17, 47.15}, {8.14, 47.15}, {8.20, 47.15}};
  call->fillAirspaceList(services());
  // Positions 0, 1 and 3 are inside; 2, at 8.17, and 4, at 8.20, are outside.
  EXPECT_EQ(records(*call), (std::vector<Record>{{7, 0, 2}, {7, 3, 4}}));
}

// An airspace that reaches over two leaf areas is examined once, and a vertex on the profile
// counts once.
TEST_F(AirspaceFillTest, AnAirspaceInTwoAreasIsExaminedOnce) {
  auto* diamond = new AirspaceElement();
  diamond->airspaceClass = "D";
  // The west and east corners lie exactly on the profile's latitude, the case where a corner
  // shared by two edges could count twice.
  diamond->vertices = {{7.90, 47.15}, {8.00, 47.25}, {8.10, 47.15}, {8.00, 47.05}};
  diamond->recalculateBoundingBox();
  chart.place(55, diamond);
  std::unique_ptr<PointCall> call(along(47.15, 7.855, 30));
  const std::set<int> areas = call->findAreas(&chart);
  EXPECT_GE(areas.size(), 2u);
  // Reset after the setup, so that only the fetches of the fill are counted.
  chart.fetches = 0;
  call->fillAirspaceList(services());
  EXPECT_EQ(chart.fetches, 1);
  // Position 5 is at 7.905 and position 24 at 8.095, the first and last between the corners at
  // 7.90 and 8.10.
  EXPECT_EQ(records(*call), (std::vector<Record>{{55, 5, 25}}));
}

TEST_F(AirspaceFillTest, AFillInSlicesFindsWhatOneFillFinds) {
  for (int i = 0; i < 12; ++i) {
    AirspaceElement* airspace = box(8.02 + 0.035 * i, 47.11 + 0.003 * i, 8.06 + 0.035 * i, 47.19);
    // Adds 40 points along the north edge, which leaves the shape alone but gives each airspace 44
    // edges, so there is enough work for a slice to end partway.
    for (int k = 0; k < 40; ++k) airspace->vertices.insert(airspace->vertices.begin() + 1 + k, {8.02 + 0.035 * i + 0.0009 * (k + 1), 47.19});
    airspace->recalculateBoundingBox();
    chart.place(200 + i, airspace);
  }
  std::unique_ptr<PointCall> whole(along(47.15, 8.005, 45));
  whole->fillAirspaceList(services());
  ASSERT_GE(records(*whole).size(), 10u);

  std::unique_ptr<PointCall> sliced(along(47.15, 8.005, 45));
  timebase::setClockReader(&tickingClock);
  // Counts the calls of continueAirspaceFill, the last one included; the limit of 10000 keeps a
  // fill that never finishes from hanging the test.
  int calls = 1;
  sliced->prepareAirspaceFill(services());
  while (!sliced->continueAirspaceFill(services(), 0.004) && calls < 10000) ++calls;
  // The reader is shared by the whole program, so it is reset before the checks and later tests do
  // not run on the fake clock.
  timebase::setClockReader(nullptr);
  // Shows that the budget really cut the work up; otherwise the comparison below would prove
  // little.
  EXPECT_GT(calls, 10);
  EXPECT_EQ(records(*sliced), records(*whole));
}

TEST_F(AirspaceFillTest, AFinishedFillMovesIntoTheNextRequest) {
  chart.place(100, box(8.10, 47.10, 8.15, 47.20));
  std::unique_ptr<PointCall> old(along(47.15, 8.055, 20));
  old->fillAirspaceList(services());
  std::unique_ptr<PointCall> next(along(47.15, 8.055, 20));
  // A leftover record that the splice must replace, not add to.
  next->crossings.push_back({9, 0, 1});
  next->spliceFilledAirspaces(old.get());
  EXPECT_EQ(records(*next), (std::vector<Record>{{100, 5, 10}}));
  EXPECT_TRUE(old->crossings.empty());
  EXPECT_TRUE(next->isFillingFinished());
  // Already finished, so even a budget of 0 reports completion.
  EXPECT_TRUE(next->continueAirspaceFill(services(), 0));
}
