/*
 * Holds the shared calculations of the fusion: tilt from an acceleration, heading from a
 * magnetometer vector, half rotations, acceleration from a change of velocity, and time stamps
 * moved forward. The functions keep no state between calls. Tilt and heading work in sequence,
 * since the heading is read from a magnetometer vector that has already been turned by the tilt
 * matrix.
 */
#include "fusionFunctions.h"

#include "GPS_Data.h"
#include "Quaternion.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

// Expects a unit vector; the first branch's p is perpendicular to it only then. For (0, -1, 0),
// level flight, p is (0, 0, 1) and u is (0, 1, 0), which gives the identity.
Matrix3x3 Acceleration2RotationMatrix(const Vector& a) {
  Vector p;
  if (std::fabs(a.Y) < 1e-8) {
    const double d = a.Z;
    p = Vector(0, 0, 1) - a * d;
  } else {
    p = Vector(0, -a.Z / a.Y, 1);
  }
  // With a along the Z axis p is zero, and dividing by its length would produce NaN.
  if (p.getLengthSQ() != 0) p /= p.getLength();
  const Vector u = -a;
  Matrix3x3 m;
  m.setRow(0, u.crossProduct(p));
  m.setRow(1, u);
  m.setRow(2, p);
  return m;
}

double RotationAndMag2Heading(Matrix3x3 rotation, const Vector& mag) {
  const Vector v = rotation * mag;
  // atan2 lies within ±180 degrees, so the difference runs from 0 to 360 and fmod folds 360 to 0.
  // A turned vector along +X gives 180 - 90 = 90.
  const double heading = std::fmod(180.0 - std::atan2(v.X, v.Z) * DEGREES_PER_RADIAN, 360.0);
  return heading < 0 ? heading + 360.0 : heading;
}

Matrix3x3 halfRotation(const Matrix3x3& rotation) {
  Quaternion half;
  half.slerp(Quaternion(), Quaternion(rotation), 0.5, 0.05);
  return half.toMatrix();
}

// Without a turn, going from 50 to 52 m/s in 2 s gives (0, 0, 1) m/s².
Vector velocityChangeAcceleration(const Matrix3x3& half, const Matrix3x3& halfTransposed, double speed0,
                                  double speed1, double dt) {
  if (dt == 0) return Vector(0, 0, 0);
  const Vector forward(0, 0, 1);
  return (half * forward * speed1 - halfTransposed * forward * speed0) / dt;
}

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int fullYear) {
  // The month must lie in 1 to 12, as it indexes the table.
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(fullYear) ? 29 : DAYS[month - 1];
}

// Two-digit years (as NMEA sends them) are years of this century.
int fullYearOf(int year) { return year < 100 ? 2000 + year : year; }

// A time of day and a date that exist, so the number of days to advance stays small.
bool hasValidDateAndTime(const GPS_Data& gps) {
  const bool time = gps.utcHour >= 0 && gps.utcHour <= 23 && gps.utcMinute >= 0 && gps.utcMinute <= 59 &&
                    gps.utcSecond >= 0 && gps.utcSecond <= 59 && gps.utcMillisecond >= 0 && gps.utcMillisecond <= 999;
  // The month is checked before daysInMonth is called, which keeps the table index in range.
  return time && gps.dateAvailable && gps.year >= 0 && gps.month >= 1 && gps.month <= 12 && gps.day >= 1 &&
         gps.day <= daysInMonth(gps.month, fullYearOf(gps.year));
}

// The date of `in` advanced by whole days into `out`; a two-digit year stays two digits.
void advanceDate(GPS_Data& out, const GPS_Data& in, unsigned int days) {
  int day = in.day, month = in.month, year = in.year;
  for (; days > 0; --days) {
    if (++day <= daysInMonth(month, fullYearOf(year))) continue;
    day = 1;
    if (++month <= 12) continue;
    month = 1;
    // Two-digit years wrap from 99 to 0, which fullYearOf reads as 2000.
    year = in.year < 100 ? (year + 1) % 100 : year + 1;
  }
  out.day = day;
  out.month = month;
  out.year = year;
}

}  // namespace

// Carries run from milliseconds up to hours. For 23:59:59.900 plus 200 ms, 1100 ms leaves 100 and
// carries a second, then a minute, an hour and a day, giving 00:00:00.100 on the next date.
void extrapolateTime(GPS_Data& out, const GPS_Data& in, uint32_t ms) {
  out.timeStamp = in.timeStamp + ms;
  int64_t hours = ms / 3600000u;
  int64_t minutes = (ms % 3600000u) / 60000u;
  int64_t seconds = (ms % 60000u) / 1000u;
  int64_t x = int64_t{in.utcMillisecond} + ms % 1000u;
  if (x > 999) {
    seconds += x / 1000;
    x %= 1000;
  }
  out.utcMillisecond = static_cast<int32_t>(x);
  x = in.utcSecond + seconds;
  if (x > 59) {
    minutes += x / 60;
    x %= 60;
  }
  out.utcSecond = static_cast<int32_t>(x);
  x = in.utcMinute + minutes;
  if (x > 59) {
    hours += x / 60;
    x %= 60;
  }
  out.utcMinute = static_cast<int32_t>(x);
  x = in.utcHour + hours;
  if (x > 23) {
    // A 32-bit ms covers less than 50 days, so with a valid hour the day loop runs at most 50
    // times. Without a valid date the hour still wraps and the date in out stays as it was.
    if (hasValidDateAndTime(in)) advanceDate(out, in, static_cast<unsigned int>(x / 24));
    x %= 24;
  }
  out.utcHour = static_cast<int32_t>(x);
}
