/*
 * Converts speeds, rates and accelerations into angles and offsets, each function working from its
 * arguments alone. An airspeed scale is built in knots, may then be converted to a display unit,
 * and its ends feed speedAngle together with a speed in that same unit. Several gauges use an
 * exponential that is steep near zero and flattens towards a limit, so large values stay on the
 * dial.
 */
#include "instrumentScales.h"

#include <cmath>

namespace {

constexpr double G = 9.81;

// The next multiple of ten above the speed, truncated into the unit.
int scaleEndInUnit(int knots, double factor) {
  const int n = static_cast<int>(knots * factor);
  // A 40 knot end at a factor of 1.852 becomes 74 and then 80.
  return 10 * static_cast<int>(n / 10.0 + 1);
}

int inUnit(int knots, double factor) { return static_cast<int>(knots * factor); }

}  // namespace

SpeedScale speedScaleOfProfile(const VSpeeds* profile) {
  if (!profile) return {40, 200, 58, 140, 200, -1, 55, 105};
  const VSpeeds& v = *profile;
  // A Vso of 55 gives 38.5 and so a start of 40.
  const int lo = 10 * static_cast<int>(static_cast<float>(v.vso) * 0.7f / 10.0f + 0.5f);
  const int hi = 10 * static_cast<int>(static_cast<float>(v.vne) / 10.0f + 0.5f);
  return {lo, hi, v.vs, v.vno, v.vne, v.vsse, v.vso, v.vfe};
}

SpeedScale speedScaleInUnit(const SpeedScale& k, double f) {
  return {scaleEndInUnit(k.scaleMin, f), scaleEndInUnit(k.scaleMax, f), inUnit(k.vs, f),  inUnit(k.vno, f),
          inUnit(k.vne, f),              inUnit(k.vsse, f),             inUnit(k.vso, f), inUnit(k.vfe, f)};
}

double speedAngle(double speed, int lo, int hi, double fallOff) {
  if (lo >= hi) return 340.0;
  // Meets the main scale at 20 degrees: with lo at 40, a speed of 20 gives 10. The test of lo
  // avoids dividing by zero.
  if (speed < lo) return lo < 1 ? 0.0 : 20.0 * speed / lo;
  // The base is not negative here, as lower speeds have left above; pow would give NaN for a
  // negative base with a fractional exponent. Speeds above hi go past 340.
  return 20.0 + 320.0 * std::pow((speed - lo) / (hi - lo), fallOff);
}

double verticalSpeedDeflection(double feetPerMinute) {
  const double a = (1.0 - std::exp(-0.00046209812033333334 * std::fabs(feetPerMinute))) * 180.0;
  return feetPerMinute < 0 ? -a : a;
}

float verticalSpeedNeedleRotation(double feetPerMinute) {
  // Rotation 90 points the needle to 9 o'clock; a climb of 1500 turns it to 0, straight up, and a
  // descent of 1500 to 180.
  return 90.0f - static_cast<float>(verticalSpeedDeflection(feetPerMinute));
}

double lateralShare(double x, double y, double z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  return n == 0 ? 0.0 : x / n;
}

double turnBallOffset(double lateral) {
  // A share of 0.4 gives half the limit, about 0.168.
  const double b = (1.0 - std::exp(-1.732875 * std::fabs(lateral))) * 0.3359;
  return lateral < 0 ? -b : b;
}

float turnSymbolRotation(double degreesPerSecond) {
  const double q = 90.0 - 90.0 * std::exp(-0.08377147609363535 * std::fabs(degreesPerSecond));
  return static_cast<float>(degreesPerSecond > 0 ? -q : q);
}

SlipArea slipArea(int width, int height, float aspect) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  int mh = 0;
  int mv = 0;
  // At most one margin is set: 600 by 100 at an aspect of 5.26 is too wide, so mh is 37 and the
  // area 526 wide.
  if (height > 0 && w / h > aspect) mh = static_cast<int>(w * 0.5f - h * aspect * 0.5f + 0.5f);
  if (height > 0 && w / h < aspect) mv = static_cast<int>(h * 0.5f - (w / aspect) * 0.5f + 0.5f);
  return {mh, mv, width - 2 * mh, height - 2 * mv};
}

int slipTurnOffset(double degreesPerSecond, int areaWidth) {
  const double t = std::fabs(degreesPerSecond);
  int p = static_cast<int>(degreesPerSecond * 28.0);
  if (t > 6) {
    // Meets the linear part at about 168 for 6 deg/s, so the marker does not jump. The curve uses
    // the magnitude, and the sign is put back after it.
    p = static_cast<int>(373.0 - 465.22547207943126 * std::exp(-0.13658536585365855 * t));
    if (degreesPerSecond < 0) p = -p;
  }
  return static_cast<int>(static_cast<float>(p) * static_cast<float>(areaWidth) / 747.0f);
}

// Plus 0 keeps level ground from reading as -0.0.
double loadFactorOf(double y) { return -y / G + 0.0; }

double gMeterAngle(double loadFactor) {
  const double s = loadFactor < 0 ? -1.0 : 1.0;
  const double a = std::fabs(loadFactor);
  // Both formulas give 135 degrees from the middle at 5 g. One g points to 63, minus one to 117.
  if (a < 5) return 90.0 - 27.0 * a * s;
  return 90.0 - (180.0 - 903.8492 * std::exp(-0.6 * a)) * s;
}
