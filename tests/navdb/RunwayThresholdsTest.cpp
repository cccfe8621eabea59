/*
 * Checks where the two ends of a runway are placed and what the airport sketch makes of them.
 * Stored thresholds are used as they are; missing ones are worked out from the airport's position
 * and the runway's direction, length, name and width. The tests give positions in metres east and
 * north of the airport, which inFrame() and atFrame() convert from and to degrees. Runway lengths
 * and widths are in feet, so 3000 becomes 914.4 m. The sketch tests then cover which runways are
 * drawn, the extent and scale of the diagram, and the list of ends kept for each runway.
 */
#include "AirportElement.h"
#include "AirportSketch.h"
#include "mathUtils.h"
#include "runwayThresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const ChartPosition FIELD{8.57, 50.03};

// Metres east (x) and north (z) of the airport's reference point.
irr::core::vector3d<double> inFrame(const ChartPosition& p) {
  return ChartPosition2Vector3df64(FIELD, p, 0.0, DEFAULT_FRAME_HALF_SIZE);
}

ChartPosition atFrame(double east, double north) { return Vector3df642ChartPosition(FIELD, {east, 0.0, north}); }

Runway runway(int direction, int length, const std::string& name0 = "", int width = 0) {
  Runway r;
  r.surface = Runway::SOLID;
  r.direction = direction;
  r.length = length;
  r.width = width;
  r.name0 = name0;
  return r;
}

std::unique_ptr<AirportElement> airportWith(std::vector<Runway> runways) {
  // The airport lives on the heap because its sketch points into its list of runways, and those
  // addresses have to stay valid when the airport is returned.
  auto airport = std::make_unique<AirportElement>();
  airport->position = FIELD;
  airport->elevation = 364;
  airport->runways = std::move(runways);
  // The sketch is built from the runways, so this comes after they are set; a later change to them
  // needs another rebuild.
  airport->rebuildSketch();
  return airport;
}

void expectEnds(const AirportElement& airport, const Runway& r, double x0, double z0, double x1, double z1) {
  // Both ends start at 0, 0, far from the field, so a position that was never filled in fails the
  // checks.
  ChartPosition p0{0, 0};
  ChartPosition p1{0, 0};
  selectAndCorrectThresholdPositions(&airport, &r, p0, p1);
  EXPECT_NEAR(inFrame(p0).X, x0, 0.01);
  EXPECT_NEAR(inFrame(p0).Z, z0, 0.01);
  EXPECT_NEAR(inFrame(p1).X, x1, 0.01);
  EXPECT_NEAR(inFrame(p1).Z, z1, 0.01);
}

}  // namespace

TEST(RunwayThresholds, UnplacedRunwaysAreCentredOnTheAirport) {
  const auto airport = airportWith({});
  // Half of 3000 ft is 457.2 m. A length of zero or less falls back to 600 m in all, and 20 ft,
  // about 6 m, is raised to 10 m. With direction 90, end 0 lies in the west.
  const struct {
    int length;
    double half;
  } cases[] = {{3000, 457.2}, {0, 300}, {-5, 300}, {20, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    expectEnds(*airport, runway(90, c.length), -c.half, 0, c.half, 0);
  }
}

TEST(RunwayThresholds, OneStoredEndPlacesTheOther) {
  const auto airport = airportWith({});
  Runway r = runway(90, 3000);
  r.threshold1 = atFrame(500, 100);
  r.threshold1Known = true;
  ChartPosition p{0, 0};
  // The result tells whether the position was stored (true) or derived (false). End 0 lies 914.4 m
  // west of the stored end 1, at 500 - 914.4 = -414.4 m east and still 100 m north.
  EXPECT_FALSE(selectThreshholdPosition(airport.get(), &r, true, p));
  EXPECT_NEAR(inFrame(p).X, 500 - 914.4, 0.05);
  EXPECT_NEAR(inFrame(p).Z, 100, 0.01);
  EXPECT_TRUE(selectThreshholdPosition(airport.get(), &r, false, p));
  EXPECT_EQ(p.longitude, r.threshold1.longitude);
  EXPECT_EQ(p.latitude, r.threshold1.latitude);
}

// A field west of Greenwich keeps its derived thresholds on its own longitude scale.
TEST(RunwayThresholds, DerivedPositionsStayOnTheAirportsScale) {
  AirportElement airport;
  airport.position = {-73.78, 40.64};
  const Runway r = runway(90, 3000);
  ChartPosition p0{0, 0};
  ChartPosition p1{0, 0};
  selectAndCorrectThresholdPositions(&airport, &r, p0, p1);
  // Half the runway is about 0.005 degrees of longitude here, so the tolerance allows for the
  // runway but not for a shift by a full turn.
  EXPECT_NEAR(p0.longitude, -73.78, 0.01);
  EXPECT_NEAR(p1.longitude, -73.78, 0.01);
}

TEST(RunwayThresholds, BearingsAndElevations) {
  const auto airport = airportWith({});
  Runway r = runway(270, 3000);
  double bearing = 0;
  EXPECT_FALSE(selectRunwayDirection(&r, true, bearing));
  EXPECT_EQ(bearing, 270);
  EXPECT_FALSE(selectRunwayDirection(&r, false, bearing));
  // The far end has the opposite bearing, brought back into one turn: 270 + 180 - 360 = 90.
  EXPECT_EQ(bearing, 90);
  // With both thresholds stored, the bearing follows their positions, due north here, and
  // overrides the stored direction of 270.
  r.threshold0 = atFrame(0, -1000);
  r.threshold1 = atFrame(0, 1000);
  r.threshold0Known = r.threshold1Known = true;
  EXPECT_TRUE(selectRunwayDirection(&r, true, bearing));
  EXPECT_NEAR(bearing, 0, 0.01);
  EXPECT_TRUE(selectRunwayDirection(&r, false, bearing));
  EXPECT_NEAR(bearing, 180, 0.01);

  int elevation = 0;
  r.elevation1 = 400;
  r.elevation1Known = true;
  // An end without its own elevation takes that of the airport and reports false.
  EXPECT_FALSE(selectThreshholdElevation(airport.get(), &r, true, elevation));
  EXPECT_EQ(elevation, 364);
  EXPECT_TRUE(selectThreshholdElevation(airport.get(), &r, false, elevation));
  EXPECT_EQ(elevation, 400);
}

TEST(RunwayThresholds, ParallelRunwaysMoveSideways) {
  const auto airport = airportWith({});
  // L moves the runway to the left as seen along its direction, R to the right. A width of 150 ft
  // moves it 300 ft (91.44 m), 50 ft moves it 200 ft, a negative width 120 ft, and 0 not at all.
  // C, a lower-case l and an empty name leave it in place.
  const struct {
    const char* name;
    int width;
    double east;
  } cases[] = {{"36L", 150, -91.44}, {"36L", 50, -60.96}, {"36L", -1, -36.576}, {"36L", 0, 0},
               {"36R", 50, 60.96},   {"36C", 150, 0},     {"36l", 150, 0},      {"", 150, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width));
    expectEnds(*airport, runway(0, 3000, c.name, c.width), c.east, -457.2, c.east, 457.2);
    const Runway r = runway(0, 3000, c.name, c.width);
    // The sketch has to give the same sideways shift as the threshold functions, or the diagram
    // and the positions would disagree.
    const RunwaySketch sketch(airport.get(), &r);
    EXPECT_NEAR(sketch.threshold0.X, c.east, 0.01);
    EXPECT_NEAR(sketch.threshold1.X, c.east, 0.01);
    EXPECT_EQ(sketch.threshold0.Y, 364);
  }
  // One stored threshold is enough to switch the sideways shift off, even for a runway named 36L.
  Runway stored = runway(0, 3000, "36L", 150);
  stored.threshold0 = atFrame(0, -457.2);
  stored.threshold0Known = true;
  expectEnds(*airport, stored, 0, -457.2, 0, 457.2);
}

TEST(AirportSketch, WhichRunwaysAreDrawn) {
  Runway water = runway(90, 3000);
  water.surface = Runway::WATER;
  // Water is left out beside two other runways, but is drawn alone or beside one. Runways of up to
  // 150 ft are left out, while a negative length counts as unknown and is drawn.
  const struct {
    const char* what;
    std::vector<Runway> runways;
    int drawn;
  } cases[] = {
      {"only water", {water}, 1},
      {"two runways, one water", {runway(0, 3000), water}, 2},
      {"three runways, one water", {runway(0, 3000), runway(40, 3000), water}, 2},
      {"150 ft", {runway(0, 150)}, 0},
      {"151 ft", {runway(0, 151)}, 1},
      {"negative length", {runway(0, -1)}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(airportWith(c.runways)->getSketch()->getRunwaySketchCount(), c.drawn) << c.what;
  Runway shortPlaced = runway(0, 100);
  // A stored threshold gets the runway drawn although its 100 ft are below the limit.
  shortPlaced.threshold1 = atFrame(0, 15);
  shortPlaced.threshold1Known = true;
  EXPECT_EQ(airportWith({shortPlaced})->getSketch()->getRunwaySketchCount(), 1);
}

TEST(AirportSketch, ExtentRadiusAndScale) {
  const auto empty = airportWith({});
  EXPECT_EQ(empty->getSketch()->getBCRadius(), 0);
  EXPECT_EQ(empty->getSketch()->getEastPoint().longitude, FIELD.longitude);
  EXPECT_EQ(empty->getSketch()->calculatePositionFactor({0, 0, 1000, 500}), 1.0f);

  const auto single = airportWith({runway(90, 3000)});
  const AirportSketch* sketch = single->getSketch();
  EXPECT_NEAR(sketch->getBCRadius(), 457.2, 0.01);
  EXPECT_NEAR(inFrame(sketch->getEastPoint()).X, 457.2, 0.01);
  EXPECT_NEAR(sketch->getBBMinX(), -457.2, 0.01);
  EXPECT_NEAR(sketch->getBBMaxZ(), 0, 0.01);
  EXPECT_EQ(sketch->getRunwaySketch(0)->runway, &single->runways[0]);

  Runway eastWest = runway(90, 0);
  eastWest.threshold0 = atFrame(-2000, 0);
  eastWest.threshold1 = atFrame(2000, 0);
  eastWest.threshold0Known = eastWest.threshold1Known = true;
  Runway northSouth = runway(0, 0);
  northSouth.threshold0 = atFrame(0, -500);
  northSouth.threshold1 = atFrame(0, 500);
  northSouth.threshold0Known = northSouth.threshold1Known = true;
  // At 0.175 the 4000 m from west to east take 700 of the 1000 units of width, and the 1000 m from
  // south to north take 175 of the 500 units of height.
  EXPECT_NEAR(airportWith({eastWest, northSouth})->getSketch()->calculatePositionFactor({0, 0, 1000, 500}), 0.175,
              1e-4);
  Runway tiny = runway(90, 0);
  tiny.threshold0 = atFrame(-0.5, 0);
  tiny.threshold1 = atFrame(0.5, 0);
  tiny.threshold0Known = tiny.threshold1Known = true;
  // Ends one metre apart would need a factor of hundreds to fill the same share, so the factor
  // stays at 1.
  EXPECT_EQ(airportWith({tiny})->getSketch()->calculatePositionFactor({0, 0, 1000, 500}), 1.0f);
}

// The 3D view lays every runway along these ends, the ones the diagram leaves out included.
TEST(AirportSketch, KeepsEveryRunwaysEndsBearingAndLength) {
  Runway eastWest = runway(90, 0);
  eastWest.threshold0 = atFrame(-2000, 0);
  eastWest.threshold1 = atFrame(2000, 0);
  eastWest.threshold0Known = eastWest.threshold1Known = true;
  const auto airport = airportWith({runway(0, 3000, "36L", 150), eastWest, runway(0, 100)});
  const std::vector<AirportSketch::RunwayEnds>& ends = airport->getSketch()->getRunwayEnds();
  ASSERT_EQ(ends.size(), 3u);
  // The second runway has a stored length of 0, so its 4000 m come from its thresholds. The third,
  // 100 ft or 30.48 m long, is missing from the diagram but still listed.
  const struct {
    double east0, north0, bearing, length;
  } expected[] = {{-91.44, -457.2, 0, 914.4}, {-2000, 0, 90, 4000}, {0, -15.24, 0, 30.48}};
  for (size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ends[i].runway, &airport->runways[i]);
    EXPECT_NEAR(inFrame(ends[i].threshold0).X, expected[i].east0, 0.01);
    EXPECT_NEAR(inFrame(ends[i].threshold0).Z, expected[i].north0, 0.01);
    // Takes the difference around the circle, so that 359.99 and 0 count as 0.01 degrees apart.
    EXPECT_NEAR(std::remainder(ends[i].bearing - expected[i].bearing, 360.0), 0, 0.05);
    EXPECT_NEAR(ends[i].length, expected[i].length, 1);
  }
}
