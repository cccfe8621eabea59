#ifndef VANTREL_MATHUTILS_H
#define VANTREL_MATHUTILS_H

#include "ChartPosition.h"

#include <rect.h>
#include <vector3d.h>

#include <cmath>
#include <iterator>
#include <list>
#include <vector>

// Geographic arithmetic on a sphere and in the local flat frame (x metres east, y the caller's altitude,
// z metres north around an origin), plus angle and numeric helpers. Angles are degrees.

// 180/3.141592654 rather than 180/pi at full precision: every stored position and frame was computed with it.
constexpr double DEGREES_PER_RADIAN = 57.29577950560105;
constexpr double EARTH_RADIUS_METRES = 6371000.785;
// One degree of latitude on that sphere.
constexpr double METRES_PER_DEGREE = 111194.940345393;
// The half-size of the flat frame that most callers use.
constexpr double DEFAULT_FRAME_HALF_SIZE = 10000.0;

// Into [-1, 1], so that rounding cannot push an acos or asin argument out of its domain.
double clampUnit(double v);
// The vector divided by its length; a zero vector has no direction and stays as it is.
irr::core::vector3d<double> normalizedUnlessZero(const irr::core::vector3d<double>& v);

// Remainder by 360 with the sign of a, then into [0, 360).
double wrap360(double a);
// Remainder by 360 with the sign of a, then into [-180, 180].
double fold180(double a);
// The direction the share (0 to 1) of the way from one direction to the other, turning the short
// way: 350 to 10 passes north, as wrapped or unwrapped bearings of a turn both give.
double directionBetween(double from, double to, double share);

// Position in the flat frame of the origin. The half-size only decides where the longitude difference
// wraps; the difference is taken the short way round.
irr::core::vector3d<double> ChartPosition2Vector3df64(const ChartPosition& origin, const ChartPosition& position,
                                                      double altitude, double halfSize);
irr::core::vector3df ChartPosition2Vector3df(const ChartPosition& origin, const ChartPosition& position,
                                             float altitude);
// Position of a flat-frame vector (its y is ignored). The longitude is not reduced: it continues from the
// frame's west edge in [0, 360), so an origin at 10 W gives results near 350.
ChartPosition Vector3df642ChartPosition(const ChartPosition& origin, const irr::core::vector3d<double>& v);
ChartPosition Vector3df2ChartPosition(const ChartPosition& origin, const irr::core::vector3df& v);

// Unit vector (cos lat cos lon, sin lat, cos lat sin lon): y to the north pole, x to longitude 0.
irr::core::vector3d<double> calcVectorFromChartPositionf64(double longitude, double latitude);
irr::core::vector3df calcVectorFromChartPosition(double longitude, double latitude);
// Longitude in [0, 360] and latitude in [-90, 90] of a sphere vector of any length.
void calcChartPositionFromVector(const irr::core::vector3d<double>& v, double& longitude, double& latitude);
void calcChartPositionFromVector(const irr::core::vector3df& v, double& longitude, double& latitude);

// Great-circle distance in metres between the directions of two vectors.
double calcDistance(const irr::core::vector3d<double>& a, const irr::core::vector3d<double>& b);
double calcDistance(const irr::core::vector3df& a, const irr::core::vector3df& b);
// Great-circle distance in metres, precise from millimetres to the antipodes and at the poles.
double calcDistance2(const ChartPosition& a, const ChartPosition& b);

// True bearing in [0, 360) from the first direction to the second.
double calcBearing(const irr::core::vector3d<double>& a, const irr::core::vector3d<double>& b);
double calcBearing(const irr::core::vector3df& a, const irr::core::vector3df& b);
// Initial great-circle course in [0, 360) from the first position to the second; 90 to itself.
double calcBearing2(const ChartPosition& from, const ChartPosition& to);

// Length in metres of the open polyline.
double calcPolyLineLength(const std::list<ChartPosition>& positions);

// Enclosed area in square metres of the closed polygon, in the flat frame of its first point.
template <typename Container>
double calcPolyLineArea(const Container& positions) {
  if (positions.begin() == positions.end()) return 0.0;
  const ChartPosition& origin = *positions.begin();
  irr::core::vector3d<double> prev =
      ChartPosition2Vector3df64(origin, *std::prev(positions.end()), 0.0, DEFAULT_FRAME_HALF_SIZE);
  double sum = 0.0;
  for (const ChartPosition& p : positions) {
    const irr::core::vector3d<double> cur = ChartPosition2Vector3df64(origin, p, 0.0, DEFAULT_FRAME_HALF_SIZE);
    sum += (prev.X + cur.X) * (prev.Z - cur.Z);
    prev = cur;
  }
  return std::fabs(sum) / 2.0;
}

// Box around the positions and its area in square metres; true when there are at least two positions.
// With none the corners stay as they were, with one both corners become it.
bool calculateBoundingBox(ChartPosition& northWest, ChartPosition& southEast, double& area,
                          const std::vector<ChartPosition>& positions);
// The square of the given side in metres centred on the position.
void calcRectangleAround(ChartPosition& northWest, ChartPosition& southEast, const ChartPosition& centre,
                         double side);
// Midpoint, the short way round in longitude.
ChartPosition calcChartPositionCenter(const ChartPosition& a, const ChartPosition& b);
// Spherical area in square kilometres of the longitude/latitude box with these corners.
double calcConstrainedArea(const ChartPosition& a, const ChartPosition& b);
// fold180(a - b).
double transformLongitude(double a, double b);
// Brings an angle into [-90, 90], reflecting past the poles.
double Latitudinize(double a);

// Signed difference a - b, corrected once into [-180, 180].
double AngleDiff(double a, double b);
// Unsigned difference of two headings, at most 180.
double headingDiff(double a, double b);
// a in [0, 360); exactly 360 stays 360.
double Angle360(double a);
irr::core::vector3d<double> Angle180(const irr::core::vector3d<double>& angles);
double hlp_Flip(double a);
// Distance between two 32-bit millisecond stamps, also across the wrap of the count.
unsigned int TimeDiff(unsigned int a, unsigned int b);
double gauss(double x, double s);
// The square centred in the rectangle (each halving truncates, so the side may differ by a pixel).
irr::core::rect<int> makeQuadratic(const irr::core::rect<int>& r);
// The largest centred rectangle of the width/height ratio.
irr::core::rect<int> makeXic(const irr::core::rect<int>& r, float ratio);
// x to the power n by square and multiply.
double powSAM(double x, unsigned int n);

#endif
