// The flight plan manager's terrain profiles: along the rest of the plan after each new course, or
// along the heading over what the map shows when the plan is empty or the pilot forces it; which
// navigation points a heading profile names, when it is due, and which two profiles are kept.

#include "AirportChart.h"
#include "PointCall.h"
#include "ProcedureManager.h"
#include "SideProfiles.h"
#include "VORElement.h"
#include "WaypointElement.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A course procedure whose location altitude the pilot may set.
class RaisableCourse : public CourseProcedure {
 public:
  using CourseProcedure::CourseProcedure;
  bool isLocationAltitudeMutable() const override { return true; }
};

CourseElement routePoint(double x, double z, double altitude, bool entry = false) {
  return CourseElement{offset(x, z), altitude, 0.0, entry};
}

// The manager over the airport chart with an NDB 40 km, a VOR 60 km and two waypoints 80 km east
// of LSZX (one on airways, one not); the aircraft at LSZX heading east; the map shows from 10 km
// behind to the range ahead.
class RouteProfilesTest : public ::testing::Test {
 protected:
  static constexpr unsigned SAMPLES = 64;

  RouteProfilesTest() {
    airports.addNdb("NDB", offset(40000, 0));
    auto vor = std::make_unique<VORElement>();
    vor->identifier = vor->name = "VOR";
    vor->position = offset(60000, 0);
    airports.add(std::move(vor));
    for (bool onAirways : {true, false}) {
      auto waypoint = std::make_unique<WaypointElement>();
      waypoint->identifier = onAirways ? "AWY" : "FREE";
      waypoint->position = offset(80000, 0);
      waypoint->isPublic = true;
      waypoint->usedByAirways = onAirways;
      airports.add(std::move(waypoint));
    }
    chart = airports.open();
    ProcedureManagerServices services;
    services.flight = flight.data();
    services.chart = [this] { return chart; };
    services.terrain = [this] { return &terrain; };
    services.mapView = [this] { return view; };
    services.nowMs = [this] { return nowMs; };
    services.profileSamples = SAMPLES;
    manager = std::make_unique<ProcedureManager>(services);
    flight.flyTo(offset(0, 0), 1000, 100, 90);
  }

  // Adds a course procedure to the end of the plan.
  template <typename Procedure = CourseProcedure>
  Procedure* addCourse(CourseList course) {
    auto procedure = std::make_unique<Procedure>(std::move(course));
    Procedure* added = procedure.get();
    manager->plan().addProcedureAfterCurrent(std::move(procedure));
    return added;
  }
  // Whether a heading profile is asked for in a frame this many seconds on.
  bool headingProfileAfter(double seconds) {
    nowMs += static_cast<uint64_t>(seconds * 1000);
    const int before = terrain.requests;
    manager->Update(true);
    return terrain.requests > before;
  }
  std::vector<int> destinationIndexes(const PointCall& call) const {
    std::vector<int> indexes;
    for (const auto& destination : call.destinations) indexes.push_back(destination.second);
    return indexes;
  }

  AirportChart airports;
  ExtendedChart* chart = nullptr;
  FlightHub flight;
  ProfileTerrain terrain;
  MapViewSpan view{-10000, 150000, true};
  uint64_t nowMs = 100000;
  std::unique_ptr<ProcedureManager> manager;
};

TEST_F(RouteProfilesTest, ARouteProfileFollowsThePlanWithItsAltitudesEntriesDestinationsAndHandles) {
  // 10 km east climbing from 300 to 1300 m, its first half an entry, at airport LSZN's index 1;
  // then a fix-less procedure, then 10 km north level at 1300 m with a settable altitude, at LSZX.
  CourseProcedure first({routePoint(0, 0, 300, true), routePoint(5000, 0, 800, true), routePoint(10000, 0, 1300)});
  first.place(IProcedure::CHART_ELEMENT_LOCATION, 1, offset(10000, 0));
  CourseProcedure empty(CourseList{});
  empty.place(IProcedure::CHART_ELEMENT_LOCATION, 0, offset(10000, 0));
  RaisableCourse second({routePoint(10000, 0, 1300), routePoint(10000, 10000, 1300)});
  second.place(IProcedure::CHART_ELEMENT_LOCATION, 0, offset(10000, 10000));
  second.setLocationAltitude(1500);

  std::unique_ptr<PointCall> call =
      manager->routeProfiles().createPointCallFromProcedures({&first, &empty, &second});
  ASSERT_TRUE(call);
  ASSERT_EQ(call->count, SAMPLES);
  const double length = call->profileLength;
  EXPECT_NEAR(length, 20000, 5);
  const double spacingKm = length / 1000 / (SAMPLES - 1);
  EXPECT_DOUBLE_EQ(call->sampleArea, 0.25 * spacingKm * spacingKm);
  EXPECT_NEAR(calcDistance2(call->positions.front(), offset(0, 0)), 0, 0.5);
  EXPECT_NEAR(calcDistance2(call->positions.back(), offset(10000, 10000)), 0, 0.5);
  // Sample 16 lies 5079 m along: on the entry, climbing at 0.1 m per metre.
  EXPECT_NEAR(call->routeAltitudes[16], 300 + 0.1 * 16 * length / (SAMPLES - 1), 0.5);
  // A sample takes the marker of the course point before it: the entry ends at 10 km.
  EXPECT_EQ(call->markers[31], 1);
  EXPECT_EQ(call->markers[32], 0);
  EXPECT_NEAR(call->routeAltitudes[48], 1300, 1e-3);
  // Destinations in plan order, the fix-less procedure's at the distance reached.
  ASSERT_EQ(call->destinations.size(), 3u);
  EXPECT_EQ(destinationIndexes(*call), (std::vector<int>{1, 0, 0}));
  EXPECT_NEAR(call->destinations.front().first, 10000, 5);
  EXPECT_EQ(call->destinations.front().first, std::next(call->destinations.begin())->first);
  // Only the settable procedure has a handle, at the last sample.
  ASSERT_EQ(call->altitudeHandles.size(), 1u);
  EXPECT_EQ(call->altitudeHandles.front().procedure, &second);
  EXPECT_EQ(call->altitudeHandles.front().positionIndex, static_cast<int>(SAMPLES - 1));
  EXPECT_EQ(call->altitudeHandles.front().locationAltitude, 1500);

  // Fewer than two course points make no profile.
  CourseProcedure single({routePoint(0, 0, 300)});
  EXPECT_EQ(manager->routeProfiles().createPointCallFromProcedures({&single, &empty}), nullptr);
  EXPECT_EQ(manager->routeProfiles().createPointCallFromProcedures({}), nullptr);
}

// A procedure deleted from the plan takes its altitude handle with it at once, from the profiles
// kept and from the one the terrain thread still fills; the others keep theirs.
TEST_F(RouteProfilesTest, ADeletedProcedureTakesItsHandleFromEveryProfile) {
  RaisableCourse* kept = addCourse<RaisableCourse>({routePoint(0, 0, 300), routePoint(10000, 0, 300)});
  RaisableCourse* deleted = addCourse<RaisableCourse>({routePoint(10000, 0, 300), routePoint(20000, 0, 300)});
  manager->plan().setCurrentProcedure(0);
  manager->calculateCourseList(true);
  PointCall* served = terrain.serve(100, 1);
  manager->calculateCourseList(true);
  ASSERT_EQ(terrain.asked.size(), 1u);
  PointCall* filling = terrain.asked.back().get();
  const auto handled = [](const PointCall* call) {
    std::vector<const IProcedure*> procedures;
    for (const auto& handle : call->altitudeHandles) procedures.push_back(handle.procedure);
    return procedures;
  };
  ASSERT_EQ(handled(served), (std::vector<const IProcedure*>{kept, deleted}));

  manager->deleteProcedure(deleted);
  EXPECT_EQ(handled(served), (std::vector<const IProcedure*>{kept, nullptr}));
  EXPECT_EQ(terrain.serve(100, 1), filling);
  EXPECT_EQ(handled(filling), (std::vector<const IProcedure*>{kept, nullptr}));
  manager->plan().deleteAllProcedures();
  EXPECT_EQ(handled(filling), (std::vector<const IProcedure*>{nullptr, nullptr}));
}

TEST_F(RouteProfilesTest, AHandleMarksWhereASettableProcedureEndsAndPointsUnderAMetreApartMeetHalfway) {
  // Two course points 0.4 m apart at 100 and 300 m: the first sample lies between them, at 200 m.
  RaisableCourse first({routePoint(0, 0, 100), routePoint(0.4, 0, 300), routePoint(5000, 0, 300)});
  CourseProcedure second({routePoint(5000, 0, 300), routePoint(10000, 0, 300)});
  std::unique_ptr<PointCall> call = manager->routeProfiles().createPointCallFromProcedures({&first, &second});
  ASSERT_TRUE(call);
  EXPECT_NEAR(call->routeAltitudes.front(), 200, 1e-3);
  EXPECT_NEAR(calcDistance2(call->positions.front(), offset(0.2, 0)), 0, 0.01);
  // The handle sits at the first sample of the next procedure.
  ASSERT_EQ(call->altitudeHandles.size(), 1u);
  EXPECT_EQ(call->altitudeHandles.front().procedure, &first);
  const int k = call->altitudeHandles.front().positionIndex;
  EXPECT_GE(k * call->profileLength / (SAMPLES - 1), 4999.0);
  EXPECT_LT((k - 1) * call->profileLength / (SAMPLES - 1), 5001.0);
}

TEST_F(RouteProfilesTest, AHeadingProfileNamesThePointsItsRangeShows) {
  struct Case {
    double end;
    bool ifr;
    std::vector<int> indexes;
  };
  // Indexes: LSZX 0, LSZN 1, NDB 2, VOR 3, the airway waypoint 4, the other waypoint 5.
  const Case cases[] = {
      {150000, true, {0, 1, 2, 3}},    // aids, no waypoints
      {200000, true, {0, 1}},          // airports only
      {100000, true, {0, 1, 2, 3, 4}}, // waypoints on airways too
      {100000, false, {0, 1, 2, 3}},   // not while no map shows IFR elements
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    view = MapViewSpan{-10000, c.end, c.ifr};
    ASSERT_TRUE(headingProfileAfter(6));
    const PointCall& call = *terrain.asked.back();
    EXPECT_EQ(destinationIndexes(call), c.indexes);
    EXPECT_DOUBLE_EQ(call.profileLength, c.end + 10000);
    // Along the heading from 10 km behind; no route on it.
    EXPECT_NEAR(calcDistance2(call.positions.front(), offset(-10000, 0)), 0, 1);
    EXPECT_NEAR(calcDistance2(call.positions.back(), offset(c.end, 0)), 0, c.end * 1e-3);
    EXPECT_EQ(call.routeAltitudes[5], 0.0f);
    EXPECT_EQ(call.markers[5], 0);
    // Sorted by distance along the way.
    for (auto d = call.destinations.begin(); std::next(d) != call.destinations.end(); ++d)
      EXPECT_LE(d->first, std::next(d)->first);
  }
}

TEST_F(RouteProfilesTest, AHeadingProfileIsDueOnlyAfterItsTimeAndWhenTheSituationChanged) {
  ASSERT_TRUE(headingProfileAfter(6));
  // Nothing changed: none, however long it waits.
  EXPECT_FALSE(headingProfileAfter(6));
  // Turned from 90° to 90.9°: still the same; beyond 1°: a new one, but not within the second.
  flight.flyTo(offset(0, 0), 1000, 100, 90.9);
  EXPECT_FALSE(headingProfileAfter(6));
  flight.flyTo(offset(0, 0), 1000, 100, 92);
  EXPECT_FALSE(headingProfileAfter(0.5));
  EXPECT_FALSE(headingProfileAfter(0.6)) << "1.1 s, but the last profile's airspaces are not known";
  EXPECT_TRUE(headingProfileAfter(4));
  // Across north: 0.3° after 359.5° is 0.8° on, 1° is 1.5° on.
  flight.flyTo(offset(0, 0), 1000, 100, 359.5);
  EXPECT_TRUE(headingProfileAfter(6));
  flight.flyTo(offset(0, 0), 1000, 100, 0.3);
  EXPECT_FALSE(headingProfileAfter(6));
  flight.flyTo(offset(0, 0), 1000, 100, 1);
  EXPECT_TRUE(headingProfileAfter(6));
  // Moved 150 m, or the map's range moved 2 m: due.
  flight.flyTo(offset(150, 0), 1000, 100, 1);
  EXPECT_TRUE(headingProfileAfter(6));
  view.end += 2;
  EXPECT_TRUE(headingProfileAfter(6));
  // A map showing nothing ahead gives none.
  view = MapViewSpan{0, 0.5, true};
  EXPECT_FALSE(headingProfileAfter(6));

  // With a plan none is asked for, unless the pilot forces it.
  view = MapViewSpan{-10000, 150000, true};
  addCourse({routePoint(0, 0, 300), routePoint(10000, 0, 300)});
  EXPECT_FALSE(headingProfileAfter(6));
  manager->setForceNoFPLPC(true);
  EXPECT_TRUE(headingProfileAfter(6));
}

TEST_F(RouteProfilesTest, EveryNewCourseAsksForTheRouteAndTheNewestTwoProfilesAreKept) {
  addCourse({routePoint(0, 0, 300), routePoint(10000, 0, 300)});
  manager->calculateCourseList(true);
  ASSERT_EQ(terrain.asked.size(), 1u);
  EXPECT_NEAR(terrain.asked.back()->routeAltitudes.back(), 300, 1e-3);
  PointCall* first = terrain.serve(100, 1);
  EXPECT_EQ(manager->getLastPointCall(), first);
  EXPECT_EQ(manager->getPointCallBeforeLast(), nullptr);

  // A new course moves the newest one back until the next arrives.
  manager->calculateCourseList(true);
  EXPECT_EQ(manager->getLastPointCall(), nullptr);
  EXPECT_EQ(manager->getPointCallBeforeLast(), first);
  PointCall* second = terrain.serve(100, 1);
  EXPECT_EQ(manager->getLastPointCall(), second);
  EXPECT_EQ(manager->getPointCallBeforeLast(), first);
  EXPECT_EQ(manager->getProfileGeneration(), 2u);

  // Forcing the heading asks for it at once (once the map told its range), and no route while
  // forced; ending it asks for the route again.
  ASSERT_FALSE(headingProfileAfter(6));
  manager->setForceNoFPLPC(true);
  EXPECT_TRUE(headingProfileAfter(6));
  const int before = terrain.requests;
  manager->setForceNoFPLPC(false);
  manager->setForceNoFPLPC(true);
  EXPECT_EQ(terrain.requests, before + 2);
  EXPECT_EQ(terrain.asked.back()->routeAltitudes.back(), 0.0f);
  manager->calculateCourseList(true);
  EXPECT_EQ(terrain.requests, before + 2);

  // Without a terrain manager nothing is asked, and nothing breaks.
  manager->setForceNoFPLPC(false);
  ProcedureManagerServices bare;
  bare.flight = flight.data();
  ProcedureManager chartless(bare);
  chartless.plan().addProcedureAfterCurrent(std::make_unique<CourseProcedure>(
      CourseList{routePoint(0, 0, 300), routePoint(10000, 0, 300)}));
  chartless.calculateCourseList(true);
  chartless.setForceNoFPLPC(true);
  EXPECT_EQ(chartless.getLastPointCall(), nullptr);
}

}  // namespace
