/*
 * Computes wind, airspeeds, barometric altitudes, glide-slope channels and attitude angles, each
 * from its arguments alone and with no state kept between calls. The airspeed functions share one
 * dynamic-pressure formula and differ in the density they put in. The altitude functions are one
 * atmosphere formula solved for altitude, pressure or sea-level pressure. The attitude functions
 * read angles from direction vectors in a frame where X is east, Y up and Z north.
 */
#include "airData.h"

#include "DivWorkaround.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using Vec = irr::core::vector3d<double>;

namespace {

constexpr double SEA_LEVEL_DENSITY = 1.225;      // kg/m^3
constexpr double GAS_CONSTANT_DRY_AIR = 287.058;  // J/(kg K)
constexpr double ZERO_CELSIUS = 273.15;          // K
constexpr double ATMOSPHERE_SCALE = 44330.0;     // m
constexpr double ATMOSPHERE_EXPONENT = 5.255;
// The reciprocal of ATMOSPHERE_EXPONENT; change both together, or altitude and pressure
// conversions no longer undo each other.
constexpr double ATMOSPHERE_INVERSE_EXPONENT = 0.19029495718363465;
constexpr double PASCAL_PER_HPA = 100.0;

// Rounding can push a dot product slightly past 1, where acos would return NaN, hence the clamp.
double acosDegrees(double v) { return std::acos(clampUnit(v)) * DEGREES_PER_RADIAN; }

Vec normalised(const irr::core::vector3df& v) { return normalizedUnlessZero(Vec(v.X, v.Y, v.Z)); }

double airDensity(double staticPressure, double temperature) {
  // Ideal gas law: 1013.25 hPa at 15 degrees gives about 1.225 kg/m^3, the sea-level density
  // above.
  return staticPressure * PASCAL_PER_HPA / ((temperature + ZERO_CELSIUS) * GAS_CONSTANT_DRY_AIR);
}

// Speed of air at the given density that builds up the pressure difference.
double speedFromDynamicPressure(double totalPressure, double staticPressure, double density) {
  // Also keeps a negative difference out of the square root.
  if (totalPressure <= staticPressure) return 0.0;
  // Solves pressure difference = density * speed^2 / 2 for the speed: 61.25 hPa at 1.225 kg/m^3
  // gives 100 m/s.
  return std::sqrt(2.0 * (totalPressure - staticPressure) * PASCAL_PER_HPA / density);
}

// Localizer and paired glide-slope channels in kHz.
struct ChannelPair {
  unsigned long localizer;
  unsigned long glideSlope;
};

constexpr ChannelPair ILS_CHANNELS[] = {
    {108100, 334700}, {108150, 334550}, {108300, 334100}, {108350, 333950}, {108500, 329900},
    {108550, 329750}, {108700, 330500}, {108750, 330350}, {108900, 329300}, {108950, 329150},
    {109100, 331400}, {109150, 331250}, {109300, 332000}, {109350, 331850}, {109500, 332600},
    {109550, 332450}, {109700, 333200}, {109750, 333050}, {109900, 333800}, {109950, 333650},
    {110100, 334400}, {110150, 334250}, {110300, 335000}, {110350, 334850}, {110500, 329600},
    {110550, 329450}, {110700, 330200}, {110750, 330050}, {110900, 330800}, {110950, 330650},
    {111100, 331700}, {111150, 331550}, {111300, 332300}, {111350, 332150}, {111500, 332900},
    {111550, 332750}, {111700, 333500}, {111750, 333350}, {111900, 331100}, {111950, 330950},
};

}  // namespace

double calcWind(double& direction, double& speed, double heading, double trueAirspeed, double track,
                double groundSpeed) {
  const double h = heading / DEGREES_PER_RADIAN;
  const double t = track / DEGREES_PER_RADIAN;
  const double east = groundSpeed * std::sin(t) - trueAirspeed * std::sin(h);
  const double north = groundSpeed * std::cos(t) - trueAirspeed * std::cos(h);
  // The difference vector points where the air moves to, so half a turn is added to get where it
  // comes from. Heading and track 0 with airspeed 100 and ground speed 120 leave 20 northward:
  // wind from 180 at 20. Equal vectors give speed 0 and direction 180.
  direction = wrap360(std::atan2(east, north) * DEGREES_PER_RADIAN + 180.0);
  speed = std::sqrt(east * east + north * north);
  return direction;
}

double calcTrueAirspeedFromIndicated(double indicatedAirspeed, double staticPressure, double temperature) {
  // Thinner air needs more speed for the same dynamic pressure: at a quarter of the sea-level
  // density the true airspeed is twice the indicated one.
  return indicatedAirspeed * std::sqrt(SEA_LEVEL_DENSITY / airDensity(staticPressure, temperature));
}

double calcTrueAirspeedFromPressure(double totalPressure, double staticPressure, double temperature) {
  return speedFromDynamicPressure(totalPressure, staticPressure, airDensity(staticPressure, temperature));
}

double calcIndicatedAirspeed(double totalPressure, double staticPressure) {
  return speedFromDynamicPressure(totalPressure, staticPressure, SEA_LEVEL_DENSITY);
}

double calcAltitudeFromPressure(double pressure, double seaLevelPressure) {
  // Pressure equal to seaLevelPressure gives 0, and a higher one gives a negative altitude.
  return ATMOSPHERE_SCALE * (1.0 - std::pow(pressure / seaLevelPressure, ATMOSPHERE_INVERSE_EXPONENT));
}

double calcPressureFromAltitude(double altitude, double seaLevelPressure) {
  // The altitude must not exceed ATMOSPHERE_SCALE: beyond it the base is negative and pow returns
  // NaN.
  return seaLevelPressure * std::pow(1.0 - altitude / ATMOSPHERE_SCALE, ATMOSPHERE_EXPONENT);
}

double convertPressureAltitude2MSL(double pressureAltitude, double seaLevelPressure) {
  // Goes back to the pressure that was measured, then reads it against the actual setting:
  // pressure altitude 0 under 1023.25 hPa becomes about 83 m.
  const double pressure = calcPressureFromAltitude(pressureAltitude, units::STANDARD_PRESSURE_HECTOPASCAL);
  return calcAltitudeFromPressure(pressure, seaLevelPressure);
}

double calcSeaLevelPressure(double altitude, double pressure) {
  // calcPressureFromAltitude solved for its sea-level pressure, hence the negated exponent.
  return pressure * std::pow(1.0 - altitude / ATMOSPHERE_SCALE, -ATMOSPHERE_EXPONENT);
}

unsigned long getGlideSlopeFrequency(unsigned long localizerFrequency) {
  // The table is in kHz: 108100000 Hz looks up 108100, finds 334700 and returns 334700000 Hz.
  const unsigned long kHz = divMod(localizerFrequency, 1000UL, nullptr);
  const auto found = std::find_if(std::begin(ILS_CHANNELS), std::end(ILS_CHANNELS),
                                  [kHz](const ChannelPair& pair) { return pair.localizer == kHz; });
  return found == std::end(ILS_CHANNELS) ? 0 : found->glideSlope * 1000UL;
}

double CalcIndicatedPitch(const irr::core::vector3df& forward, const irr::core::vector3df& up) {
  const double pitch = 90.0 - acosDegrees(normalised(forward).Y);
  // The arc cosine cannot tell upright from inverted flight, so the sign of up.Y decides: a
  // forward Y of 0.5 reads 30 upright and 150 inverted.
  return up.Y < 0.0f ? 180.0 - pitch : pitch;  // inverted
}

double CalcIndicatedRoll(const irr::core::vector3df& forward, const irr::core::vector3df& up) {
  const Vec f = normalised(forward);
  const Vec u = normalised(up);
  // Right wing: (0, 1, 0) x forward.
  const Vec right = normalizedUnlessZero(Vec(f.Z, 0.0, -f.X));
  const double bank = 90.0 - acosDegrees(right.dotProduct(u));
  // Up x forward is the aircraft's actual right side; when it opposes the level one, the aircraft
  // is past 90 degrees of bank.
  return u.crossProduct(f).dotProduct(right) < 0.0 ? 180.0 - bank : bank;  // inverted
}

double CalcHeading(const irr::core::vector3df& forward, const irr::core::vector3df&) {
  double x = forward.X;
  double z = forward.Z;
  const double length = std::sqrt(x * x + z * z);
  if (length != 0.0) {
    x /= length;
    z /= length;
  }
  // The arc cosine covers only 0 to 180, so the sign of x picks the western half: due west has z =
  // 0, giving 90, then 270. A vertical forward also reads 90.
  const double heading = acosDegrees(z);
  return x < 0.0 ? 360.0 - heading : heading;
}
