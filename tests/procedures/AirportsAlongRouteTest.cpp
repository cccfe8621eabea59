/*
 * Checks the search for airports in a corridor around a route, called directly and through the
 * procedure manager. The tests open an AirportChart and compare the chart indices found as a list,
 * so their order counts as well as which are there. Indices follow the order of adding, with 0 and
 * 1 taken by the chart's own LSZX and LSZN. Airports have to be added and altered before open(),
 * which writes them out for the search to read.
 */
#include "AirportChart.h"
#include "PlanProcedures.h"
#include "ProcedureManager.h"
#include "airportsAlongRoute.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

CourseList legs(std::initializer_list<ChartPosition> points) {
  CourseList course;
  for (const ChartPosition& point : points) course.push_back(CourseElement{point, 0.0, 0.0, false});
  return course;
}

// The distance the search measures from a point behind the start of a leg: straight to the start.
double behindStart(const ChartPosition& start, const ChartPosition& point) {
  // Only the horizontal parts X and Z enter the distance; Y is left out.
  const auto v = ChartPosition2Vector3df64(start, point, 0.0, DEFAULT_FRAME_HALF_SIZE);
  return std::hypot(v.X, v.Z);
}

}  // namespace

TEST(AirportsAlongRoute, AreListedWithinHalfTheWidthInTheOrderOfTheRoute) {
  AirportChart airports;  // 0 LSZX at the origin, 1 LSZN 20 km east
  airports.add("LATE", offset(1000, 40000), 400, {});    // 2: beside the second leg
  airports.add("EARLY", offset(-1500, 10000), 400, {});  // 3: beside the first leg
  airports.add("FAR", offset(9000, 30000), 400, {});     // 4: 9 km off
  IChartElementSource* chart = airports.open();
  const std::vector<CourseList> route{legs({offset(0, 0), offset(0, 20000)}), legs({offset(0, 20000), offset(0, 50000)})};
  // The width of 10000 m reaches 5 km to either side, so FAR at 9 km and LSZN at 20 km drop out.
  // EARLY (3) comes before LATE (2) because its leg is flown first, although its index is higher.
  EXPECT_EQ(findAirportsInCorridor(chart, route, 10000, {}), (std::list<int>{0, 3, 2}));
  EXPECT_TRUE(findAirportsInCorridor(chart, {}, 10000, {}).empty());
}

TEST(AirportsAlongRoute, HalfTheWidthAwayIsInside) {
  AirportChart airports;
  IChartElementSource* chart = airports.open();
  // LSZX lies 3 km behind the start of the leg.
  const ChartPosition start = offset(0, 3000);
  const std::vector<CourseList> route{legs({start, offset(0, 20000)})};
  // The leg leads away from LSZX, so its start is the nearest point.
  const double distance = behindStart(start, offset(0, 0));
  EXPECT_EQ(findAirportsInCorridor(chart, route, 2 * distance, {}), std::list<int>{0});
  // Half the width is now one metre short of the airport.
  EXPECT_TRUE(findAirportsInCorridor(chart, route, 2 * (distance - 1.0), {}).empty());
}

TEST(AirportsAlongRoute, KindsAreLetInOnlyWhenAsked) {
  AirportChart airports;
  airports.airport(0).heliport = true;
  // Gets index 2; LSZN holds 1 and lies far outside the 2 km half width.
  airports.add("CLSD", offset(0, 2000), 400, {}).closed = true;
  airports.add("PRV", offset(0, 4000), 400, {}).privateUse = true;
  airports.add("GLDR", offset(0, 6000), 400, {}).glider = true;
  airports.add("", offset(0, 8000), 400, {}).name = "No ident";
  airports.add("OPEN", offset(0, 10000), 400, {});
  IChartElementSource* chart = airports.open();
  const std::vector<CourseList> route{legs({offset(0, -1000), offset(0, 12000)})};
  const struct {
    AirportKinds kinds;
    std::list<int> found;
  } cases[] = {
      {{}, {6}},
      {{true, false, false, false, false}, {0, 6}},
      {{false, true, false, false, false}, {5, 6}},
      {{false, false, true, false, false}, {2, 6}},
      {{false, false, false, true, false}, {3, 6}},
      {{false, false, false, false, true}, {4, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(findAirportsInCorridor(chart, route, 4000, c.kinds), c.found);
}

TEST(AirportsAlongRoute, TheManagerSearchesOnlyTheRestOfTheRoute) {
  AirportChart airports;  // LSZX at the origin, LSZN 20 km east
  // The chart stays owned by airports, which is declared before the manager and so outlives it.
  ExtendedChart* chart = airports.open();
  FlightHub flight;
  flight.flyTo(offset(0, -5000), 1000, 100, 0);
  ProcedureManagerServices services;
  services.flight = flight.data();
  services.chart = [chart] { return chart; };
  ProcedureManager manager(services);
  StraightFactory factory;
  manager.plan().addProcedure(factory.make("A", offset(0, 5000)));
  manager.plan().addProcedure(factory.make("B", offset(20000, 1000)));
  manager.plan().setCurrentProcedure(0);
  manager.calculateCourseList(false);
  EXPECT_EQ(manager.findAirportsInCorridor(4000, {}), (std::list<int>{0, 1}));
  manager.plan().nextProcedure();
  // With B current, only the leg from A to B is left; it passes LSZX at about 4.9 km, beyond the 2
  // km half width, and ends 1 km from LSZN.
  EXPECT_EQ(manager.findAirportsInCorridor(4000, {}), std::list<int>{1});
  manager.plan().deleteAllProcedures();
  EXPECT_TRUE(manager.findAirportsInCorridor(4000, {}).empty());
}
