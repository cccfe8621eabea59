/*
 * Checks the geoid undulation lookup against published values and against the table it reads. The
 * node helper fetches raw table entries, so the tests can work out by hand what
 * getInterpolatedUndulation should return on a node, inside a cell, across the longitude seam and
 * past a pole. The last tests cover input that is not finite and the two height conversions built
 * on the lookup.
 */
#include "GeoidUndulations.h"
#include "geoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Row 0 is latitude 90 and column 0 longitude 0, with half a degree per step south or east.
// Latitude 40 is thus row 100 and longitude 150.5 column 301.
double node(int row, int column) { return undulations[row * GEOID_COLUMNS + column] / 64.0 - 500.0; }

struct Published {
  double latitude;
  double longitude;
  double undulation;
};

TEST(Geoid, MatchesPublishedEGM96Values) {
  // The test points of the model's own interpolation program; the half-degree grid smooths the
  // model, so a few decimetres are expected.
  const Published points[] = {
      {38.6281550, 269.7791550, -31.628}, {-14.6212170, 305.0211140, -2.969}, {46.8743190, 102.4487290, -43.575},
      {-23.6174460, 133.8747120, 15.871}, {38.6254730, 359.9995000, 50.066},  {-0.4667440, 0.0023000, 17.329},
  };
  for (const Published& p : points) {
    SCOPED_TRACE(p.latitude);
    // The lookup takes longitude first, the reverse of the field order in Published.
    EXPECT_NEAR(p.undulation, getInterpolatedUndulation(p.longitude, p.latitude), 0.3);
  }
  EXPECT_NEAR(17.16, getInterpolatedUndulation(0, 0), 0.01);
  // The model's lowest and highest undulations (-106.99 m south of India, 85.39 m in New Guinea)
  // on the nearest nodes.
  EXPECT_NEAR(-106.99, getInterpolatedUndulation(79, 4.5), 0.05);
  EXPECT_NEAR(85.39, getInterpolatedUndulation(147.5, -8.5), 0.8);
}

TEST(Geoid, ANodeGivesItsOwnValue) {
  EXPECT_EQ(node(180, 0), getInterpolatedUndulation(0, 0));
  EXPECT_EQ(node(100, 301), getInterpolatedUndulation(150.5, 40));
  EXPECT_EQ(node(360, 719), getInterpolatedUndulation(359.5, -90));
  EXPECT_EQ(node(0, 17), getInterpolatedUndulation(8.5, 90));
}

TEST(Geoid, InterpolatesBilinearlyWithinACell) {
  // Longitude 10.125 is 20.25 columns, hence weights of 0.75 and 0.25. Latitude -0.25 lies halfway
  // between row 180 at 0 and row 181 at -0.5.
  const double south = 0.75 * node(181, 20) + 0.25 * node(181, 21);
  const double north = 0.75 * node(180, 20) + 0.25 * node(180, 21);
  EXPECT_NEAR(0.5 * north + 0.5 * south, getInterpolatedUndulation(10.125, -0.25), 1e-12);
}

TEST(Geoid, LongitudesWrapAndLatitudesFoldOverThePoles) {
  EXPECT_NEAR(0.5 * node(180, 719) + 0.5 * node(180, 720), getInterpolatedUndulation(-0.25, 0), 1e-12);
  // Column 720 repeats column 0, which lets the cell from 359.5 to 360 interpolate without a
  // special case.
  EXPECT_EQ(node(180, 720), node(180, 0));
  EXPECT_EQ(getInterpolatedUndulation(359.75, 12.3), getInterpolatedUndulation(-0.25, 12.3));
  EXPECT_EQ(getInterpolatedUndulation(10, 45), getInterpolatedUndulation(370 + 720, 45));
  // Latitude 91 reads as 89 at the same longitude.
  EXPECT_EQ(getInterpolatedUndulation(33, 89), getInterpolatedUndulation(33, 91));
  EXPECT_EQ(getInterpolatedUndulation(33, -89.25), getInterpolatedUndulation(33, -90.75));
  // Just below 0 the wrapped longitude rounds to 360, which is the first column again.
  EXPECT_EQ(node(180, 0), getInterpolatedUndulation(-1e-20, 0));
}

TEST(Geoid, PlacesThatAreNotNumbersHaveNoUndulation) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(getInterpolatedUndulation(nan, 0)));
  EXPECT_TRUE(std::isnan(getInterpolatedUndulation(0, inf)));
  // The NaN from the lookup must carry through the height conversion.
  EXPECT_TRUE(std::isnan(calcMSLFromWGS84Ellipsoid(100, -inf, 0)));
}

TEST(Geoid, ConvertsBetweenEllipsoidAndSeaLevel) {
  const double n = getInterpolatedUndulation(8.5, 47.25);
  // Sea-level height is ellipsoid height minus undulation: at 0, 0 a height of 100 becomes about
  // 82.84.
  EXPECT_DOUBLE_EQ(1000 - n, calcMSLFromWGS84Ellipsoid(1000, 8.5, 47.25));
  EXPECT_DOUBLE_EQ(1000 + n, calcWGS84EllipsoidFromMSL(1000, 8.5, 47.25));
  EXPECT_NEAR(100 - 17.16, calcMSLFromWGS84Ellipsoid(100, 0, 0), 0.01);
}

}  // namespace
