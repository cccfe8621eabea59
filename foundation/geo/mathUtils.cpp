#include "mathUtils.h"

#include <algorithm>
#include <cstdint>

using irr::core::vector3d;
using irr::core::vector3df;
using Vec = vector3d<double>;

namespace {

// Latitudes beyond this use the frame width of this latitude, so frames near the poles stay finite.
constexpr double POLE_CLAMP_LATITUDE = 89.9;
constexpr double COS_POLE_CLAMP = 0.0017453281610231236;
// Square kilometres per radian of longitude per unit of sine of latitude on the earth sphere.
constexpr double SQUARE_KM_PER_RADIAN = 40589651.00247062;

double radians(double degrees) { return degrees / DEGREES_PER_RADIAN; }
double degrees(double radians) { return radians * DEGREES_PER_RADIAN; }

Vec toDouble(const vector3df& v) { return Vec(v.X, v.Y, v.Z); }

// Latitude reflected past the poles into [-90, 90].
double reflectPastPoles(double latitude) {
  if (latitude > 90.0) return 180.0 - latitude;
  if (latitude < -90.0) return -180.0 - latitude;
  return latitude;
}

// Half-width and half-height in degrees of the flat frame around the origin.
struct FrameSize {
  double halfWidth;
  double halfHeight;
};

bool isPolar(const ChartPosition& p) { return p.latitude > POLE_CLAMP_LATITUDE || p.latitude < -POLE_CLAMP_LATITUDE; }

FrameSize frameSize(const ChartPosition& origin, double halfSize) {
  const double c = isPolar(origin) ? COS_POLE_CLAMP : std::cos(radians(origin.latitude));
  return {halfSize / (METRES_PER_DEGREE * c), halfSize / METRES_PER_DEGREE};
}

// The short-way longitude difference scaled directly; used where the frame edges cannot describe the
// frame (no extent in degrees, or 180 degrees of longitude and more).
Vec directFlatVector(const ChartPosition& origin, const ChartPosition& position, double altitude) {
  const FrameSize unit = frameSize(origin, 1.0);
  return Vec(fold180(position.longitude - origin.longitude) / unit.halfWidth, altitude,
             (position.latitude - origin.latitude) * METRES_PER_DEGREE);
}

Vec flatVectorDefaultFrame(const ChartPosition& origin, const ChartPosition& position) {
  return ChartPosition2Vector3df64(origin, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
}

// Unit vectors of two positions, turned about the axis so that the first lies at longitude 0. With
// the longitude difference taken the short way round the antimeridian has no seam: degrees convert
// with 180/3.141592654, so 360 degrees are not quite a full turn (5 mm on the equator).
struct UnitPair {
  Vec a;
  Vec b;
};

UnitPair unitPair(const ChartPosition& p1, const ChartPosition& p2) {
  return {normalizedUnlessZero(calcVectorFromChartPositionf64(0.0, p1.latitude)),
          normalizedUnlessZero(calcVectorFromChartPositionf64(fold180(p2.longitude - p1.longitude), p2.latitude))};
}

// Bearing in [0, 360) from the angle off north and the side it lies on; a course a rounding west of
// north is 0, not 360.
double bearingOf(double angle, bool eastward) { return eastward ? angle : wrap360(360.0 - angle); }

// Tangent at a toward the target direction, normalised.
Vec tangentToward(const Vec& a, const Vec& target) {
  const Vec d = target - a;
  return normalizedUnlessZero(d - a * d.dotProduct(a));
}

}  // namespace

double clampUnit(double v) { return std::max(-1.0, std::min(1.0, v)); }

Vec normalizedUnlessZero(const Vec& v) {
  const double squared = v.getLengthSQ();
  return squared == 0.0 ? v : v / std::sqrt(squared);
}

double wrap360(double a) {
  const double r = std::fmod(a, 360.0);
  const double wrapped = r < 0.0 ? r + 360.0 : r;
  // A tiny negative remainder rounds up to 360 itself, which is 0.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

double fold180(double a) {
  const double r = std::fmod(a, 360.0);
  if (r > 180.0) return r - 360.0;
  if (r < -180.0) return r + 360.0;
  return r;
}

double directionBetween(double from, double to, double share) { return from + share * fold180(to - from); }

Vec ChartPosition2Vector3df64(const ChartPosition& origin, const ChartPosition& position, double altitude,
                              double halfSize) {
  const FrameSize size = frameSize(origin, halfSize);
  const double g = size.halfWidth;
  const double u = size.halfHeight;
  if (!(2.0 * g < 180.0)) return directFlatVector(origin, position, altitude);

  const double west = wrap360(origin.longitude - g);
  double east = fold180(origin.longitude + g);
  while (east <= west) east += 360.0;
  const double width = fold180(east - west);
  const double top = origin.latitude + u;
  const double height = top - (origin.latitude - u);
  // A half-size that is not positive, or too small to move the edges off the origin, leaves nothing
  // to divide by.
  if (!(width > 0.0) || !(height > 0.0)) return directFlatVector(origin, position, altitude);

  const double centre = (west + east) / 2.0;
  double L = wrap360(position.longitude);
  while (std::fabs(L + 360.0 - centre) < std::fabs(L - centre)) L += 360.0;

  const double x = fold180(L - west) / width * 2.0 * halfSize - halfSize;
  const double z = halfSize - (top - position.latitude) / height * 2.0 * halfSize;
  return Vec(x, altitude, z);
}

vector3df ChartPosition2Vector3df(const ChartPosition& origin, const ChartPosition& position, float altitude) {
  const Vec v = ChartPosition2Vector3df64(origin, position, altitude, DEFAULT_FRAME_HALF_SIZE);
  return vector3df(static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z));
}

ChartPosition Vector3df642ChartPosition(const ChartPosition& origin, const Vec& v) {
  const double s = DEFAULT_FRAME_HALF_SIZE;
  const FrameSize size = frameSize(origin, s);
  const double west = wrap360(origin.longitude - size.halfWidth);
  return {west + (v.X + s) / (2.0 * s) * 2.0 * size.halfWidth,
          origin.latitude + size.halfHeight - (s - v.Z) / (2.0 * s) * 2.0 * size.halfHeight};
}

ChartPosition Vector3df2ChartPosition(const ChartPosition& origin, const vector3df& v) {
  return Vector3df642ChartPosition(origin, toDouble(v));
}

Vec calcVectorFromChartPositionf64(double longitude, double latitude) {
  const double lon = radians(longitude);
  const double lat = radians(latitude);
  return Vec(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
}

vector3df calcVectorFromChartPosition(double longitude, double latitude) {
  const Vec v = calcVectorFromChartPositionf64(longitude, latitude);
  return vector3df(static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z));
}

void calcChartPositionFromVector(const Vec& v, double& longitude, double& latitude) {
  const double r = v.getLength();
  if (r < 1e-8) {
    latitude = 0.0;
  } else if (std::fabs(v.Y / r) >= 1.0) {
    latitude = v.Y < 0.0 ? -90.0 : 90.0;
  } else {
    latitude = reflectPastPoles(fold180(degrees(std::asin(v.Y / r))));
  }

  const double h = std::sqrt(v.X * v.X + v.Z * v.Z);
  if (h < 1e-8) {
    longitude = 0.0;
  } else {
    const double q = v.X / h;
    if (q <= -1.0) {
      longitude = 180.0;
    } else if (q >= 1.0) {
      longitude = 0.0;
    } else {
      longitude = degrees(std::acos(q));
    }
  }
  if (v.Z < 0.0) longitude = 360.0 - longitude;
}

void calcChartPositionFromVector(const vector3df& v, double& longitude, double& latitude) {
  calcChartPositionFromVector(toDouble(v), longitude, latitude);
}

double calcDistance(const Vec& a, const Vec& b) {
  return std::acos(clampUnit(normalizedUnlessZero(a).dotProduct(normalizedUnlessZero(b)))) * EARTH_RADIUS_METRES;
}

double calcDistance(const vector3df& a, const vector3df& b) { return calcDistance(toDouble(a), toDouble(b)); }

double calcDistance2(const ChartPosition& a, const ChartPosition& b) {
  // The half angle from the chord and its complement: precise at every range, down to millimetres
  // (where acos of a dot product near 1 has little precision) and at the poles (where the flat frame
  // widens), and continuous, so it agrees with itself across any distance.
  const UnitPair pair = unitPair(a, b);
  return 2.0 * EARTH_RADIUS_METRES * std::atan2((pair.a - pair.b).getLength(), (pair.a + pair.b).getLength());
}

double calcBearing(const Vec& from, const Vec& to) {
  const Vec a = normalizedUnlessZero(from);
  const Vec b = normalizedUnlessZero(to);
  const Vec north = tangentToward(a, Vec(0.0, 1.0, 0.0));
  const Vec target = tangentToward(a, b);
  const double angle = degrees(std::acos(clampUnit(north.dotProduct(target))));
  // a x north points east, so bearings grow clockwise from north.
  return bearingOf(angle, a.crossProduct(north).dotProduct(target) >= 0.0);
}

double calcBearing(const vector3df& a, const vector3df& b) { return calcBearing(toDouble(a), toDouble(b)); }

// The great circle's own course at every range: the flat frame bends courses away from the
// equator, and by degrees near the poles.
double calcBearing2(const ChartPosition& from, const ChartPosition& to) {
  const UnitPair pair = unitPair(from, to);
  return calcBearing(pair.a, pair.b);
}

double calcPolyLineLength(const std::list<ChartPosition>& positions) {
  double length = 0.0;
  for (auto it = positions.begin(); it != positions.end() && std::next(it) != positions.end(); ++it) {
    length += calcDistance2(*it, *std::next(it));
  }
  return length;
}

bool calculateBoundingBox(ChartPosition& northWest, ChartPosition& southEast, double& area,
                          const std::vector<ChartPosition>& positions) {
  area = 0.0;
  if (positions.empty()) return false;
  northWest = positions.front();
  southEast = positions.front();
  if (positions.size() < 2) return false;

  const ChartPosition& origin = positions.front();
  double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
  for (size_t i = 1; i < positions.size(); ++i) {
    const ChartPosition& p = positions[i];
    const Vec v = flatVectorDefaultFrame(origin, p);
    if (v.X < minX) {
      minX = v.X;
      northWest.longitude = p.longitude;
    }
    if (v.Z > maxZ) {
      maxZ = v.Z;
      northWest.latitude = p.latitude;
    }
    if (v.X > maxX) {
      maxX = v.X;
      southEast.longitude = p.longitude;
    }
    if (v.Z < minZ) {
      minZ = v.Z;
      southEast.latitude = p.latitude;
    }
  }
  area = std::fabs(maxZ - minZ) * std::fabs(maxX - minX);
  return true;
}

void calcRectangleAround(ChartPosition& northWest, ChartPosition& southEast, const ChartPosition& centre,
                         double side) {
  const double h = side / 2.0;
  northWest = Vector3df642ChartPosition(centre, Vec(-h, 0.0, h));
  southEast = Vector3df642ChartPosition(centre, Vec(h, 0.0, -h));
}

ChartPosition calcChartPositionCenter(const ChartPosition& a, const ChartPosition& b) {
  const double d = fold180(b.longitude - a.longitude);
  return {wrap360(a.longitude + d / 2.0), (a.latitude + b.latitude) / 2.0};
}

double calcConstrainedArea(const ChartPosition& a, const ChartPosition& b) {
  const double lonA = std::fmod(a.longitude, 360.0);
  double lonB = std::fmod(b.longitude, 360.0);
  while (lonB < lonA) lonB += 360.0;
  return std::fabs(std::sin(radians(a.latitude)) - std::sin(radians(b.latitude))) * SQUARE_KM_PER_RADIAN *
         radians(lonB - lonA);
}

double transformLongitude(double a, double b) { return fold180(a - b); }

double Latitudinize(double a) { return reflectPastPoles(fold180(a)); }

double AngleDiff(double a, double b) {
  const double d = a - b;
  if (d > 180.0) return d - 360.0;
  if (d < -180.0) return d + 360.0;
  return d;
}

double headingDiff(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 180.0 ? 360.0 - d : d;
}

double Angle360(double a) { return a == 360.0 ? a : wrap360(a); }

Vec Angle180(const Vec& angles) { return Vec(fold180(angles.X), fold180(angles.Y), fold180(angles.Z)); }

double hlp_Flip(double a) { return 180.0 - a; }

unsigned int TimeDiff(unsigned int a, unsigned int b) {
  const uint32_t d = static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
  // Read as signed 32-bit; the magnitude is taken unsigned so that 2^31 does not overflow.
  return static_cast<int32_t>(d) < 0 ? 0u - d : d;
}

double gauss(double x, double s) {
  if (s == 0.0 && x == 0.0) return 1.0;  // the peak of a zero-width bell, not 0/0
  const double q = x / s;
  return std::exp(-0.5 * q * q);
}

irr::core::rect<int> makeQuadratic(const irr::core::rect<int>& r) {
  const int W = r.LowerRightCorner.X - r.UpperLeftCorner.X;
  const int H = r.LowerRightCorner.Y - r.UpperLeftCorner.Y;
  const int m = std::min(W, H);
  const int dx = W / 2 - m / 2;
  const int dy = H / 2 - m / 2;
  return irr::core::rect<int>(r.UpperLeftCorner.X + dx, r.UpperLeftCorner.Y + dy, r.LowerRightCorner.X - dx,
                              r.LowerRightCorner.Y - dy);
}

irr::core::rect<int> makeXic(const irr::core::rect<int>& r, float ratio) {
  if (std::isnan(ratio)) return r;  // no rectangle has such a ratio
  const int x0 = r.UpperLeftCorner.X, y0 = r.UpperLeftCorner.Y;
  const int x1 = r.LowerRightCorner.X, y1 = r.LowerRightCorner.Y;
  const int W = x1 - x0;
  const float e = static_cast<float>(y1 - y0) * ratio;
  if (static_cast<float>(W) >= e) {
    const int cx = (x0 + x1) / 2;
    const int h = static_cast<int>(e * 0.5f);
    return irr::core::rect<int>(cx - h, y0, cx + h, y1);
  }
  const int h = static_cast<int>(static_cast<float>(W) / ratio * 0.5f);
  const int cy = (y0 + y1) / 2;
  return irr::core::rect<int>(x0, cy - h, x1, cy + h);
}

double powSAM(double x, unsigned int n) {
  double result = 1.0;
  for (int bit = 31; bit >= 0; --bit) {
    if (n >> bit == 0) continue;  // above the highest set bit
    result *= result;
    if ((n >> bit) & 1u) result *= x;
  }
  return result;
}
