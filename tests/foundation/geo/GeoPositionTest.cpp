#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

using irr::core::vector3d;
using irr::core::vector3df;
using Vec = vector3d<double>;

namespace {

constexpr double D = METRES_PER_DEGREE;
// Half-height and, at the pole clamp, half-width of the default frame in degrees.
constexpr double U = 0.08993214951092257;
constexpr double G_POLE = 51.5273583038984;

// Longitudes compared modulo 360.
void expectSameLongitude(double actual, double expected, double tolerance) {
  EXPECT_NEAR(fold180(actual - expected), 0.0, tolerance) << actual << " vs " << expected;
}

bool finite(const Vec& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// The sphere's own answer, worked out apart from the code under test: where a great-circle course
// from a start leads after a distance (spherical trigonometry in long double).
ChartPosition destination(const ChartPosition& start, long double course, long double metres) {
  const long double perDegree = std::acos(-1.0L) / 180;
  const long double phi1 = start.latitude * perDegree;
  const long double theta = course * perDegree;
  const long double delta = metres / EARTH_RADIUS_METRES;
  const long double phi2 =
      std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
  const long double lambda = std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                        std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  return {fold180(static_cast<double>(start.longitude + lambda / perDegree)), static_cast<double>(phi2 / perDegree)};
}

}  // namespace

TEST(GeoReductions, WrapAndFold) {
  struct Case {
    double a, wrapped, folded;
  };
  const Case cases[] = {{0, 0, 0},        {-10, 350, -10},   {370, 10, 10},       {190, 190, -170},
                        {-190, 170, 170}, {180, 180, 180},   {-180, 180, -180},   {720, 0, 0},
                        {-540, 180, -180}, {359.5, 359.5, -0.5}, {-1e-20, 0, -1e-20}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(wrap360(c.a), c.wrapped) << c.a;
    EXPECT_DOUBLE_EQ(fold180(c.a), c.folded) << c.a;
  }
}

// Between the bearings of neighbouring course points, wrapped or not, the short way round.
TEST(GeoReductions, DirectionBetweenTurnsTheShortWay) {
  const struct {
    double from, to, share, between;
  } cases[] = {{350, 10, 0.5, 360}, {10, 350, 0.25, 5}, {280, 400, 0.5, 340},
               {395, 48, 0.5, 401.5}, {90, 100, 0, 90}, {90, 100, 1, 100}};
  for (const auto& c : cases)
    EXPECT_NEAR(wrap360(directionBetween(c.from, c.to, c.share)), wrap360(c.between), 1e-9) << c.from << " " << c.to;
}

TEST(FlatFrame, FrameEdgesOfTheDefaultHalfSize) {
  // Latitude: half-size metres north of the origin is u degrees.
  const ChartPosition origin{8.5, 47.0};
  const ChartPosition top = Vector3df642ChartPosition(origin, Vec(0, 0, 10000));
  EXPECT_NEAR(top.latitude - origin.latitude, U, 1e-12);
  EXPECT_NEAR(ChartPosition2Vector3df64(origin, {8.5, 47.0 + 2 * U}, 0, 10000).Z, 20000, 1e-6);

  // Near the pole the width is that of 89.9 degrees.
  const ChartPosition polar{0.0, 89.95};
  const ChartPosition east = Vector3df642ChartPosition(polar, Vec(10000, 0, 0));
  const ChartPosition west = Vector3df642ChartPosition(polar, Vec(-10000, 0, 0));
  EXPECT_NEAR(east.longitude - west.longitude, 2 * G_POLE, 1e-9);
  EXPECT_NEAR(ChartPosition2Vector3df64(polar, {10.0, 89.95}, 0, 10000).X, 10.0 * 0.0017453281610231236 * D, 1e-6);
  EXPECT_NEAR(ChartPosition2Vector3df64({0.0, -89.95}, {10.0, -89.95}, 0, 10000).X,
              10.0 * 0.0017453281610231236 * D, 1e-6);
}

TEST(FlatFrame, ShortWayRoundInLongitude) {
  struct Case {
    const char* name;
    ChartPosition origin, position;
    double x, z;
  };
  const double c47 = std::cos(47.0 / DEGREES_PER_RADIAN);
  const Case cases[] = {
      {"east", {8.0, 47.0}, {8.1, 47.0}, 0.1 * c47 * D, 0},
      {"north-west", {8.0, 47.0}, {7.9, 47.05}, -0.1 * c47 * D, 0.05 * D},
      {"across the antimeridian eastward", {179.9, 0}, {-179.9, 0}, 0.2 * D, 0},
      {"across the antimeridian westward", {-179.9, 0}, {179.9, 0}, -0.2 * D, 0},
      {"origin in 0..360 notation", {359.95, 10}, {0.05, 10}, 0.1 * std::cos(10 / DEGREES_PER_RADIAN) * D, 0},
      {"origin west of Greenwich", {-10, 0}, {350.05, 0}, 0.05 * D, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec v = ChartPosition2Vector3df64(c.origin, c.position, 123.5, 10000);
    EXPECT_NEAR(v.X, c.x, 1e-4);
    EXPECT_NEAR(v.Z, c.z, 1e-4);
    EXPECT_EQ(v.Y, 123.5);  // the altitude passes through untouched

    const vector3df f = ChartPosition2Vector3df(c.origin, c.position, 123.5f);
    EXPECT_NEAR(f.X, c.x, 0.01);
    EXPECT_NEAR(f.Z, c.z, 0.01);

    // And back: the longitude continues from the frame's west edge, so it is compared modulo 360.
    const ChartPosition back = Vector3df642ChartPosition(c.origin, v);
    expectSameLongitude(back.longitude, c.position.longitude, 1e-9);
    EXPECT_NEAR(back.latitude, c.position.latitude, 1e-9);
    const ChartPosition backF = Vector3df2ChartPosition(c.origin, f);
    expectSameLongitude(backF.longitude, c.position.longitude, 1e-6);
  }
}

TEST(FlatFrame, BackConversionKeepsTheWrappedWestEdge) {
  const ChartPosition p = Vector3df642ChartPosition({-10, 47}, Vec(0, 0, 0));
  EXPECT_NEAR(p.longitude, 350, 1e-9);
  EXPECT_NEAR(p.latitude, 47, 1e-12);
  // A vector far to the east runs past 360 rather than wrapping.
  const ChartPosition far = Vector3df642ChartPosition({359.9, 0}, Vec(50000, 0, 0));
  EXPECT_GT(far.longitude, 360.0);
}

TEST(FlatFrame, HalfSizeOnlyDecidesWhereTheDifferenceWraps) {
  const ChartPosition origin{8.0, 47.0};
  const ChartPosition near{8.2, 46.9};
  const Vec reference = ChartPosition2Vector3df64(origin, near, 0, 10000);
  // Frames without extent (also one too small to move its edges off the origin), or reaching 180 degrees
  // of longitude, measure the short way round as well.
  const double halfSizes[] = {0.0, -5.0, 1.0e-300, 50000.0, 2.0e7, 1.0e9};
  for (double s : halfSizes) {
    const Vec v = ChartPosition2Vector3df64(origin, near, 0, s);
    ASSERT_TRUE(finite(v)) << s;
    EXPECT_NEAR(v.X, reference.X, 1e-6) << s;
    EXPECT_NEAR(v.Z, reference.Z, 1e-6) << s;
  }
}

TEST(SphereVectors, PositionOfAVector) {
  struct Case {
    Vec v;
    double longitude, latitude;
  };
  const Case cases[] = {
      {{0, 0, -1}, 270, 0}, {{0, 2, 0}, 0, 90},      {{0, -3, 0}, 0, -90}, {{1, 0, 0}, 0, 0},
      {{0, 0, 1}, 90, 0},   {{-1, 0, 0}, 180, 0},    {{0, 0, 0}, 0, 0},    {{1, 1, 0}, 0, 45},
      {{-1, 0, -1}, 225, 0},
  };
  for (const Case& c : cases) {
    double lon = -1, lat = -1;
    calcChartPositionFromVector(c.v, lon, lat);
    EXPECT_NEAR(lon, c.longitude, 1e-7) << c.v.X << "," << c.v.Y << "," << c.v.Z;
    EXPECT_NEAR(lat, c.latitude, 1e-7) << c.v.X << "," << c.v.Y << "," << c.v.Z;
    calcChartPositionFromVector(vector3df(c.v.X, c.v.Y, c.v.Z), lon, lat);
    EXPECT_NEAR(lon, c.longitude, 1e-5);
    EXPECT_NEAR(lat, c.latitude, 1e-5);
  }
}

TEST(SphereVectors, RoundTripThroughTheSphere) {
  const ChartPosition positions[] = {{8.5, 47.4}, {-122.3, 37.6}, {179.99, -33.9}, {0, 0}, {270, -89}};
  for (const ChartPosition& p : positions) {
    const Vec v = calcVectorFromChartPositionf64(p.longitude, p.latitude);
    EXPECT_NEAR(v.getLength(), 1.0, 1e-15);
    double lon = 0, lat = 0;
    calcChartPositionFromVector(v, lon, lat);
    expectSameLongitude(lon, p.longitude, 1e-7);
    EXPECT_NEAR(lat, p.latitude, 1e-7);
    const vector3df f = calcVectorFromChartPosition(p.longitude, p.latitude);
    EXPECT_NEAR(f.X, v.X, 1e-7);
    EXPECT_NEAR(f.Z, v.Z, 1e-7);
  }
  // y points to the north pole, x to longitude 0, z to 90 degrees east.
  const Vec east = calcVectorFromChartPositionf64(90, 0);
  EXPECT_NEAR(east.Z, 1.0, 1e-9);
}

TEST(Distance, KnownDistances) {
  struct Case {
    const char* name;
    ChartPosition a, b;
    double metres, tolerance;
  };
  const Case cases[] = {
      {"same place", {8.5, 47.4}, {8.5, 47.4}, 0, 0},
      {"one degree along the equator", {10, 0}, {11, 0}, D, 1e-6},
      {"one degree along a meridian", {10, 20}, {10, 21}, D, 1e-6},
      {"a tenth of a degree north", {10, 20}, {10, 20.1}, 0.1 * D, 1e-6},
      {"across the antimeridian", {179.9, 0}, {-179.9, 0}, 0.2 * D, 0.01},
      {"0..360 notation", {359.9, 0}, {0.1, 0}, 0.2 * D, 0.01},
      {"antipodes", {0, 0}, {180, 0}, 180 * D, 1e-3},
      {"pole to pole", {0, 90}, {0, -90}, 180 * D, 1e-3},
      {"the pole at two longitudes", {0, 90}, {180, 90}, 0, 0.01},
      {"across the pole", {0, 89.99}, {180, 89.99}, 0.02 * D, 0.01},
      {"south pole neighbours", {45, -89.95}, {45, -90}, 0.05 * D, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Degrees and radians convert with 180/3.141592654, so arcs are 1e-10 relatively off true degrees;
    // acos near 1 (great circles just past the flat-frame range) is good to a centimetre.
    const double tolerance = c.tolerance + 1e-9 * c.metres;
    EXPECT_NEAR(calcDistance2(c.a, c.b), c.metres, tolerance);
    EXPECT_NEAR(calcDistance2(c.b, c.a), c.metres, tolerance);
  }
}

TEST(Distance, AgreesWithTheVectorsAroundAChordOfAThousandth) {
  // A chord of 0.001 is about 6371 m, where acos of the vectors' dot product still has centimetres.
  const ChartPosition a{8.0, 47.0};
  for (double metres : {6360.0, 6370.0, 6372.0, 6380.0}) {
    const ChartPosition b{8.0, 47.0 + metres / D};
    const Vec va = calcVectorFromChartPositionf64(a.longitude, a.latitude);
    const Vec vb = calcVectorFromChartPositionf64(b.longitude, b.latitude);
    EXPECT_NEAR(calcDistance2(a, b), calcDistance(va, vb), 0.01) << metres;
    EXPECT_NEAR(calcDistance2(a, b), metres, 0.01) << metres;
  }
}

// Along latitudes up to the poles, courses of every direction and distances from a metre to beyond a
// chord of 0.001 (about 6371 m), also across the antimeridian and over a pole: distance and course
// agree with the sphere's. Degrees convert with 180/3.141592654 in the code, which moves a place
// near the pole by about a millimetre; the tolerance allows 5 mm at the far end.
TEST(Distance, LatitudeSweepAgainstTheSphere) {
  const double latitudes[] = {0, 45, 60, 80, 88, 89, 89.5, 89.89, 89.95, 89.99, 89.999};
  const double longitudes[] = {8, 179.9995, -179.9995};
  const double metres[] = {1, 50, 1000, 6000, 6370, 6372, 7000, 100000};
  const double courses[] = {0, 33.3, 90, 135, 180, 251, 270, 315};
  int misses = 0;
  for (double latitude : latitudes) {
    int missesHere = 0;  // one report per latitude
    for (double sign : {1.0, -1.0}) {
      for (double longitude : longitudes) {
        for (double m : metres) {
          for (double course : courses) {
            const ChartPosition from{longitude, sign * latitude};
            const ChartPosition to = destination(from, course, m);
            const double distance = calcDistance2(from, to);
            const double bearing = calcBearing2(from, to);
            const double courseTolerance = std::atan(0.005 / m) * DEGREES_PER_RADIAN;
            const bool good = std::fabs(distance - m) < 0.005 + 1e-9 * m && bearing >= 0 && bearing < 360 &&
                              std::fabs(headingDiff(bearing, course)) < courseTolerance;
            if (good) continue;
            ++misses;
            if (++missesHere > 1) continue;
            ADD_FAILURE() << "from " << from.longitude << " " << from.latitude << " course " << course << " for " << m
                          << " m: " << distance << " m, course " << bearing;
          }
        }
      }
    }
  }
  EXPECT_EQ(misses, 0);
}

TEST(Distance, AtAndToThePoles) {
  for (double pole : {90.0, -90.0}) {
    for (double m : {0.5, 1000.0, 6371.0, 6400.0, 50000.0}) {
      for (double longitude : {0.0, 77.0, -180.0}) {
        const ChartPosition near{longitude, pole - std::copysign(m / D, pole)};
        EXPECT_NEAR(calcDistance2({longitude + 40, pole}, near), m, 0.005 + 1e-9 * m) << pole << " " << m;
        EXPECT_NEAR(headingDiff(calcBearing2(near, {0, pole}), pole > 0 ? 0 : 180), 0.0,
                    std::atan(0.005 / m) * DEGREES_PER_RADIAN)
            << pole << " " << m;
      }
    }
  }
}

TEST(Distance, VectorsOfAnyLength) {
  EXPECT_NEAR(calcDistance(Vec(2, 0, 0), Vec(0, 0, 5)), 90 * D, 1e-3);
  EXPECT_NEAR(calcDistance(vector3df(2, 0, 0), vector3df(0, 0, 5)), 90 * D, 1e-3);
  EXPECT_NEAR(calcDistance(Vec(1, 0, 0), Vec(1, 0, 0)), 0, 1e-9);
  EXPECT_TRUE(std::isfinite(calcDistance(Vec(0, 0, 0), Vec(0, 1, 0))));
}

TEST(Bearing, CompassDirections) {
  struct Case {
    const char* name;
    ChartPosition from, to;
    double bearing;
  };
  const Case cases[] = {
      {"north, near", {8, 47}, {8, 47.01}, 0},         {"east, near", {8, 47}, {8.01, 47}, 90},
      {"south, near", {8, 47}, {8, 46.99}, 180},       {"west, near", {8, 47}, {7.99, 47}, 270},
      {"north, far", {8, 10}, {8, 30}, 0},             {"east along the equator", {8, 0}, {28, 0}, 90},
      {"south, far", {8, 30}, {8, 10}, 180},           {"west along the equator", {28, 0}, {8, 0}, 270},
      {"east across the antimeridian", {179.9, 0}, {-179.9, 0}, 90},
      {"west across the antimeridian", {-179.9, 0}, {179.9, 0}, 270},
      {"the same place", {8, 47}, {8, 47}, 90},
      // Within 6 km, but past the pole clamp: the course of the great circle, not of the widened frame.
      {"along a parallel next to the pole", {0, 89.95}, {30, 89.95}, 75},
      {"across the pole", {0, 89.95}, {180, 89.96}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double b = calcBearing2(c.from, c.to);
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
    EXPECT_NEAR(headingDiff(b, c.bearing), 0.0, 0.01);
  }
  // The initial course of a great circle: from (0, 0) toward (90 E, 45 N) it is 45.
  EXPECT_NEAR(calcBearing2({0, 0}, {90, 45}), 45.0, 1e-6);
}

TEST(Bearing, VectorsAndDegenerateInput) {
  EXPECT_NEAR(calcBearing(Vec(1, 0, 0), Vec(0, 0, 3)), 90.0, 1e-6);
  EXPECT_NEAR(calcBearing(vector3df(1, 0, 0), vector3df(0, 0, -3)), 270.0, 1e-4);
  EXPECT_NEAR(calcBearing(Vec(1, 0, 0), Vec(0, 1, 0)), 0.0, 1e-6);
  const double defined[] = {calcBearing(Vec(0, 0, 0), Vec(0, 1, 0)), calcBearing(Vec(1, 0, 0), Vec(1, 0, 0)),
                            calcBearing(Vec(0, 1, 0), Vec(1, 0, 0)), calcBearing2({0, 90}, {10, 89.99})};
  for (double b : defined) EXPECT_TRUE(std::isfinite(b));
}

TEST(PolyLines, LengthIsOpen) {
  EXPECT_EQ(calcPolyLineLength({}), 0.0);
  EXPECT_EQ(calcPolyLineLength({{8, 47}}), 0.0);
  const std::list<ChartPosition> line = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_NEAR(calcPolyLineLength(line), 3 * D, 1e-3 * D);  // the last point is not joined to the first
}

TEST(PolyLines, AreaOfClosedPolygons) {
  const double side = 0.05;  // degrees at the equator
  const std::vector<ChartPosition> square = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  const std::vector<ChartPosition> reversed(square.rbegin(), square.rend());
  const std::list<ChartPosition> asList(square.begin(), square.end());
  const double expected = side * D * side * D;
  EXPECT_NEAR(calcPolyLineArea(square), expected, 1e-6 * expected);
  EXPECT_NEAR(calcPolyLineArea(reversed), expected, 1e-6 * expected);  // orientation ignored
  EXPECT_NEAR(calcPolyLineArea(asList), expected, 1e-6 * expected);

  const std::vector<ChartPosition> triangle = {{0, 0}, {side, 0}, {0, side}};
  EXPECT_NEAR(calcPolyLineArea(triangle), expected / 2, 1e-6 * expected);
  EXPECT_EQ(calcPolyLineArea(std::vector<ChartPosition>()), 0.0);
  EXPECT_EQ(calcPolyLineArea(std::vector<ChartPosition>{{3, 4}}), 0.0);
}

TEST(Boxes, BoundingBox) {
  ChartPosition nw{-1, -1}, se{-2, -2};
  double area = 99;
  EXPECT_FALSE(calculateBoundingBox(nw, se, area, {}));
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(nw.longitude, -1.0);  // untouched
  EXPECT_EQ(se.latitude, -2.0);

  area = 99;
  EXPECT_FALSE(calculateBoundingBox(nw, se, area, {{8, 47}}));
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(nw.longitude, 8.0);
  EXPECT_EQ(nw.latitude, 47.0);
  EXPECT_EQ(se.longitude, 8.0);
  EXPECT_EQ(se.latitude, 47.0);

  const std::vector<ChartPosition> points = {{0, 0}, {0.02, 0.01}, {-0.01, 0.03}, {0.01, -0.02}, {0.02, 0.0}};
  ASSERT_TRUE(calculateBoundingBox(nw, se, area, points));
  EXPECT_EQ(nw.longitude, -0.01);
  EXPECT_EQ(nw.latitude, 0.03);
  EXPECT_EQ(se.longitude, 0.02);
  EXPECT_EQ(se.latitude, -0.02);
  EXPECT_NEAR(area, 0.03 * D * 0.05 * D, 1e-3);

  // Across the antimeridian the box keeps the given longitudes.
  ASSERT_TRUE(calculateBoundingBox(nw, se, area, {{179.99, 0}, {-179.99, 0.01}}));
  EXPECT_EQ(nw.longitude, 179.99);
  EXPECT_EQ(se.longitude, -179.99);
  EXPECT_NEAR(area, 0.02 * D * 0.01 * D, 1e-3);
}

TEST(Boxes, SquareAroundAPosition) {
  const ChartPosition centre{-10, 47};
  ChartPosition nw{}, se{};
  calcRectangleAround(nw, se, centre, 2000);
  EXPECT_GT(nw.longitude, 349.0);  // not reduced: continues from the frame's west edge
  const Vec vnw = ChartPosition2Vector3df64(centre, nw, 0, 10000);
  const Vec vse = ChartPosition2Vector3df64(centre, se, 0, 10000);
  EXPECT_NEAR(vnw.X, -1000, 1e-6);
  EXPECT_NEAR(vnw.Z, 1000, 1e-6);
  EXPECT_NEAR(vse.X, 1000, 1e-6);
  EXPECT_NEAR(vse.Z, -1000, 1e-6);
}

TEST(Boxes, MidpointTakesTheShortWay) {
  struct Case {
    ChartPosition a, b, mid;
  };
  const Case cases[] = {{{170, 0}, {-170, 10}, {180, 5}},
                        {{10, 0}, {20, 4}, {15, 2}},
                        {{-10, 0}, {10, 0}, {0, 0}},
                        {{350, 0}, {20, 0}, {5, 0}},
                        {{-170, 0}, {170, 0}, {180, 0}}};
  for (const Case& c : cases) {
    const ChartPosition m = calcChartPositionCenter(c.a, c.b);
    EXPECT_NEAR(m.longitude, c.mid.longitude, 1e-9) << c.a.longitude << " " << c.b.longitude;
    EXPECT_NEAR(m.latitude, c.mid.latitude, 1e-12);
  }
}

TEST(Boxes, ConstrainedArea) {
  const double r = 6371.000785;
  const double pi = 3.141592654;
  // Half the sphere.
  EXPECT_NEAR(calcConstrainedArea({0, -90}, {180, 90}), 2 * pi * r * r, 1.0);
  // Across the antimeridian the box spans 20 degrees, like the same box at Greenwich.
  const double across = calcConstrainedArea({350, 0}, {10, 10});
  EXPECT_NEAR(across, calcConstrainedArea({0, 0}, {20, 10}), 1e-6);
  EXPECT_NEAR(across, std::sin(10 / DEGREES_PER_RADIAN) * r * r * 20 / DEGREES_PER_RADIAN, 1e-3);
  EXPECT_NEAR(calcConstrainedArea({-10, 10}, {10, 0}), across, 1e-6);
  EXPECT_EQ(calcConstrainedArea({5, 5}, {5, 5}), 0.0);
}

TEST(Longitudes, TransformAndLatitudinize) {
  EXPECT_DOUBLE_EQ(transformLongitude(10, 350), 20);
  EXPECT_DOUBLE_EQ(transformLongitude(350, 10), -20);
  struct Case {
    double a, latitude;
  };
  const Case cases[] = {{100, 80}, {-100, -80}, {270, -90}, {45, 45}, {90, 90}, {180, 0}, {-270, 90}, {460, 80}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Latitudinize(c.a), c.latitude) << c.a;
}
