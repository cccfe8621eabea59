#include "geoid.h"

#include "GeoidUndulations.h"
#include "mathUtils.h"

#include <cmath>
#include <limits>

namespace {

double metresAt(int row, int column) { return undulations[row * GEOID_COLUMNS + column] / 64.0 - 500.0; }

// [0, 360). A tiny negative longitude rounds to exactly 360 after adding 360; that is 0 again, and
// would otherwise address the column after the last.
double wrapLongitude(double longitude) {
  double wrapped = std::fmod(longitude, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

}  // namespace

double getInterpolatedUndulation(double longitude, double latitude) {
  if (!std::isfinite(longitude) || !std::isfinite(latitude)) return std::numeric_limits<double>::quiet_NaN();
  const double lon = wrapLongitude(longitude);
  const double lat = Latitudinize(latitude);
  const double lon0 = std::floor(2 * lon) / 2;
  const double lat0 = std::floor(2 * lat) / 2;
  const double fx = (lon - lon0) * 2;
  const double fy = (lat - lat0) * 2;
  const int c0 = static_cast<int>(2 * lon0);
  const int southRow = static_cast<int>(2 * (90 - lat0));
  // At exactly 90 degrees north the northern row would lie above the grid; its weight is 0 there.
  const int northRow = southRow > 0 ? southRow - 1 : 0;
  const double south = (1 - fx) * metresAt(southRow, c0) + fx * metresAt(southRow, c0 + 1);
  const double north = (1 - fx) * metresAt(northRow, c0) + fx * metresAt(northRow, c0 + 1);
  return fy * north + (1 - fy) * south;
}

double calcMSLFromWGS84Ellipsoid(double ellipsoidHeight, double longitude, double latitude) {
  return ellipsoidHeight - getInterpolatedUndulation(longitude, latitude);
}

double calcWGS84EllipsoidFromMSL(double mslHeight, double longitude, double latitude) {
  return mslHeight + getInterpolatedUndulation(longitude, latitude);
}
