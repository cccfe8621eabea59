/*
 * Turns live sensor records and the steering state into the NMEA sentences an autopilot reads. The
 * builders share one signature and sit in a table, so the caller can pick them by sentence number.
 * Each returns a complete sentence, or, when its inputs are not usable, a fixed void sentence or
 * an empty text. A sentence grows field by field through the fill helpers, ends in '*' and only
 * then receives its checksum and line end. Nothing is remembered between calls.
 */
#include "AutopilotSentences.h"

#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "ISensor.h"
#include "Altitude_Data.h"
#include "VerticalSpeed_Data.h"
#include "geoid.h"
#include "mathUtils.h"
#include "nmeaChecksum.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace autopilot {

namespace {


// Half away from zero; values no field can hold are kept finite.
long long R(double x) {
  // Written as a negated comparison so that NaN lands here too and becomes 0; casting NaN or a
  // huge double to an integer would be undefined.
  if (!(std::fabs(x) < 1e15)) return std::isnan(x) ? 0 : (x > 0 ? 1000000000000000LL : -1000000000000000LL);
  // The cast cuts toward zero, so the half is added to the magnitude: 2.5 gives 3 and -2.5 gives
  // -3.
  return x >= 0 ? static_cast<long long>(x + 0.5) : -static_cast<long long>(0.5 - x);
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string number(long long value) { return std::to_string(value); }

double normalise360(double angle) {
  // fmod keeps the sign of the angle, so a negative rest is lifted by a full turn: -30 becomes
  // 330, and 725 becomes 5.
  const double reduced = std::fmod(angle, 360.0);
  return reduced < 0 ? reduced + 360.0 : reduced;
}

void fillXTE(std::string& out, const SteeringState& steering) {
  // The distance is capped at 9.99; the side to steer to follows as a letter, not as a sign.
  out += format("%.2f", std::min(steering.crossTrackNM, 9.99));
  out += steering.steerRight ? ",R," : ",L,";
}

// NMEA framing characters in a name would break the sentence.
std::string targetName(IAutopilotHost& inputs) {
  std::string name = inputs.getTargetName();
  for (char& c : name) {
    if (c == ',' || c == '$' || c == '*' || c == '\r' || c == '\n') c = '-';
  }
  return name;
}

// The sentences are built inside a sensor's poll, before the hub copies the frame's flight data:
// the live records carry this poll's values, the flight data only the last frame's.
template <typename T>
T* defaultRecord(IAutopilotHost& inputs, ISensorData::Type type) {
  ISensor* sensor = inputs.getDefaultSensor(type);
  // The cast relies on a sensor answering each type with that type's record class. Null stands for
  // a missing sensor or a missing record, and the builders test for it.
  return sensor != nullptr ? static_cast<T*>(sensor->getData(type)) : nullptr;
}

// A record of a default sensor that says its data are usable.
template <typename T>
T* trustedRecord(IAutopilotHost& inputs, ISensorData::Type type) {
  ISensor* sensor = inputs.getDefaultSensor(type);
  if (sensor == nullptr || sensor->getWarning(type) == ISensor::WRONG) return nullptr;
  return static_cast<T*>(sensor->getData(type));
}

// A ChartPosition takes longitude first, the reverse of the order in which the sentences carry the
// two.
ChartPosition fixPosition(const GPS_Data& fix) { return {fix.longitude, fix.latitude}; }

std::string withLineEnd(const std::string& sentence, const std::string& lineEnd) { return sentence + lineEnd; }

std::string buildGPRMC(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  const GPS_Data* fix = defaultRecord<GPS_Data>(inputs, ISensorData::GPS);
  // Without a valid fix the void sentence goes out, so the autopilot still hears from the sender.
  if (fix == nullptr || !gpsValid) return withLineEnd(voidGPRMC, lineEnd);
  std::string out = "$GPRMC,";
  fillUTC(out, fix->utcHour, fix->utcMinute, fix->utcSecond, fix->utcMillisecond);
  out += "A,";
  fillPos(out, fixPosition(*fix));
  fill3Digits1Prec(out, fix->groundSpeed);
  fill3Digits1Prec(out, fix->groundTrack);
  char date[32];
  // Day, month and two-digit year: 5 March 2031 gives 050331.
  std::snprintf(date, sizeof date, "%02d%02d%02d", fix->day, fix->month, fix->year % 100);
  out += date;
  out += ",,*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

std::string buildGPRMB(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  SteeringState steering;
  const bool usable = inputs.getSteering(steering);
  const GPS_Data* fix = defaultRecord<GPS_Data>(inputs, ISensorData::GPS);
  const auto* speed = defaultRecord<GroundSpeed_Data>(inputs, ISensorData::GROUND_SPEED);
  if (!usable || fix == nullptr || speed == nullptr || !gpsValid) return withLineEnd(voidGPRMB, lineEnd);
  std::string out = "$GPRMB,A,";
  fillXTE(out, steering);
  out += "---,";
  // Only the first 15 bytes of the name are sent here; buildGPAPB sends it whole.
  out += targetName(inputs).substr(0, 15);
  out += ",";
  fillPos(out, steering.steeringPoint);
  const double metres = calcDistance2(fixPosition(*fix), steering.steeringPoint);
  // The cap keeps the distance within three digits and one decimal.
  fill3Digits1Prec(out, std::min(metres / units::METRES_PER_NAUTICAL_MILE, 999.9));
  fill3Digits1Prec(out, normalise360(steering.bearingToSteeringPoint));
  fill3Digits1Prec(out, speed->groundSpeed);
  out += "V*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

std::string buildGPXTE(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  SteeringState steering;
  if (!inputs.getSteering(steering) || !gpsValid) return withLineEnd(voidGPXTE, lineEnd);
  std::string out = "$GPXTE,A,A,";
  fillXTE(out, steering);
  out += "N*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

std::string buildGPGGA(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  const GPS_Data* fix = defaultRecord<GPS_Data>(inputs, ISensorData::GPS);
  // There is no void form of this sentence: an empty text is returned, which the derived sensor
  // does not send.
  if (fix == nullptr || !gpsValid) return "";
  std::string out = "$GPGGA,";
  fillUTC(out, fix->utcHour, fix->utcMinute, fix->utcSecond, fix->utcMillisecond);
  fillPos(out, fixPosition(*fix));
  out += "1,";
  // Limited to 0 to 99 so that the field never exceeds two digits or turns negative.
  out += number(std::min(std::max(fix->satelliteCount, 0), 99));
  // Reported as at least 1.0, whatever smaller value the fix holds.
  out += "," + format("%.1f", std::max(fix->hdop, 1.0));
  out += "," + format("%.1f", fix->altitude);
  out += ",M," + format("%.1f", getInterpolatedUndulation(fix->longitude, fix->latitude));
  out += ",M,,*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

std::string buildGPAPB(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid,
                       bool useNonIntegerCourseValues) {
  SteeringState steering;
  if (!inputs.getSteering(steering) || !gpsValid) return withLineEnd(voidGPAPB, lineEnd);
  std::string out = "$GPAPB,A,A,";
  fillXTE(out, steering);
  out += "N,V,V,";
  // Three courses follow in turn: the route's own, the bearing to the steering point and the
  // heading to steer. All obey the sensor's choice between whole degrees and one decimal.
  fillCourse(out, steering.routeCourse, useNonIntegerCourseValues);
  out += "T," + targetName(inputs) + ",";
  fillCourse(out, steering.bearingToSteeringPoint, useNonIntegerCourseValues);
  out += "T,";
  fillCourse(out, calcHeadingToSteer(steering), useNonIntegerCourseValues);
  out += "T*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

std::string buildPGRMZ(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  const GPS_Data* fix = defaultRecord<GPS_Data>(inputs, ISensorData::GPS);
  // Like buildGPGGA, this returns an empty text without a valid fix.
  if (fix == nullptr || !gpsValid) return "";
  std::string out = "$PGRMZ," + number(R(fix->altitude / units::METRES_PER_FOOT)) + ",f," + number(fix->fixType) + "*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

long long limited(double value, double limit) {
  // The limits are tested before rounding, so R only sees values within them (or NaN, which it
  // turns into 0).
  if (value < -limit) return -static_cast<long long>(limit);
  if (value > limit) return static_cast<long long>(limit);
  return R(value);
}

// Feet per minute that bring the aircraft to the steering point's altitude on arrival; 0 where
// that has no finite value (at the point itself, or standing still).
long long verticalSpeedToWaypoint(const GPS_Data& fix, const SteeringState& steering, double speedKnots,
                                  double altitudeMetres) {
  const double metresPerSecond = speedKnots * units::METRES_PER_SECOND_PER_KNOT;
  const double seconds = calcDistance2(fixPosition(fix), steering.steeringPoint) / metresPerSecond;
  // The negated test also catches NaN, from zero distance at zero speed, and a negative time;
  // infinity comes from standing still away from the point.
  if (!(seconds > 0) || std::isinf(seconds)) return 0;
  // Height difference in feet over the seconds to go, per minute: 1852 m away at 60 knots is 60 s,
  // so a point 300 ft higher asks for 300 ft/min.
  return R((steering.steeringAltitudeFt - altitudeMetres / units::METRES_PER_FOOT) / seconds * 60.0);
}

// Whole hundreds of feet; with unknown terrain 0, so that the autopilot never sees more room
// below than there may be.
long long heightAboveTerrain(IAutopilotHost& inputs, double altitudeMetres) {
  double elevation = 0;
  if (!inputs.getTerrainElevation(elevation)) return 0;
  // Cut toward zero, not rounded: 200 m above the ground is about 656 ft and is sent as 600, so
  // height is not overstated.
  return static_cast<long long>(std::trunc((altitudeMetres - elevation) / units::METRES_PER_FOOT / 100.0)) * 100;
}

std::string buildPGRMH(IAutopilotHost& inputs, const std::string& lineEnd, bool gpsValid, bool) {
  SteeringState steering;
  const bool usable = inputs.getSteering(steering);
  const GPS_Data* fix = defaultRecord<GPS_Data>(inputs, ISensorData::GPS);
  const auto* speed = defaultRecord<GroundSpeed_Data>(inputs, ISensorData::GROUND_SPEED);
  const auto* vertical = trustedRecord<VerticalSpeed_Data>(inputs, ISensorData::VERTICAL_SPEED);
  const auto* altitude = trustedRecord<Altitude_Data>(inputs, ISensorData::ALTITUDE);
  // One missing input voids the whole sentence; no field is sent on its own without the others.
  if (!usable || fix == nullptr || speed == nullptr || vertical == nullptr || altitude == nullptr || !gpsValid)
    return withLineEnd(voidPGRMH, lineEnd);
  const double deviation = steering.verticalDeviationFt;
  std::string out = "$PGRMH,A,";
  // Metres per second to feet per minute: 1 m/s is sent as 197.
  out += number(R(vertical->verticalSpeed / units::METRES_PER_FOOT * 60.0)) + ",";
  out += number(limited(deviation, 999)) + ",";
  // A correcting rate opposite in sign to the deviation, 12 ft/min for each foot: a deviation of
  // 50 ft gives -600, and the limit of 1000 is reached at about 83 ft.
  out += number(limited(-12.0 * deviation, 1000)) + ",";
  out += number(verticalSpeedToWaypoint(*fix, steering, speed->groundSpeed, altitude->altitude)) + ",";
  out += number(heightAboveTerrain(inputs, altitude->altitude)) + ",";
  out += number(R(calcHeadingToSteer(steering))) + ",";
  out += number(R(steering.legCourse)) + "*";
  fillSentenceEnd(out, lineEnd);
  return out;
}

}  // namespace

// The position here is the sentence number that ASensorWithAutopilot uses for its names, periods
// and switches, so a change of order must be made in all of them.
const std::array<SentenceBuilder, SENTENCE_COUNT> createAutopilotPackage = {
    buildGPRMC, buildGPRMB, buildGPXTE, buildGPGGA, buildGPAPB, buildPGRMZ, buildPGRMH};

// The void sentences get their checksum once, at program start, and carry no line end because that
// differs by sensor; withLineEnd adds it. As they are filled during static initialisation, no
// builder may run before that is done.
const std::string voidGPRMC = appendNMEAChecksum("$GPRMC,000000,V,0000.00,N,00000.00,E,000.0,000.0,010100,,*");
const std::string voidGPRMB = appendNMEAChecksum("$GPRMB,V,0,L,-,-,0000.00,N,00000.00,E,000.0,000.0,000.0,V*");
const std::string voidGPXTE = appendNMEAChecksum("$GPXTE,V,A,0,L,N*");
const std::string voidGPAPB = appendNMEAChecksum("$GPAPB,V,V,0,R,N,A,A,0,T,---,0,T,0,T*");
const std::string voidPGRMH = appendNMEAChecksum("$PGRMH,V,0,0,0,0,0,0,0*");

// Steers back to the route at an angle that grows with the distance from it, and never more than
// 30 degrees off the route's course. The result is in 0 to 360.
double calcHeadingToSteer(const SteeringState& steering) {
  const double x = steering.crossTrackNM;
  const double course = steering.routeCourse;
  // At 120 knots each nautical mile off the route adds 30 degrees, so 0.5 NM gives 15; at 60 knots
  // the same 0.5 NM already gives 30.
  double intercept = 30.0 / (steering.targetGroundSpeedKnots / 120.0) * x;
  // Standing still (a planned speed of 0) asks for the full angle off the route, and none on it.
  if (!(intercept > 0)) intercept = 0;
  if (intercept > 30) intercept = 30;
  const double correction = steering.steerRight ? intercept : -intercept;
  // The bearing to the steering point plus the correction, measured from the route's course and
  // folded into -180 to 180. Without the folding, headings on both sides of north would look far
  // apart: correction 15, bearing 10 and course 350 give -325, which becomes 35.
  double error = std::fmod(correction + steering.bearingToSteeringPoint - course, 360.0);
  if (error > 180) error -= 360;
  if (error < -180) error += 360;
  double heading = course + correction;
  if (error < -30 && intercept < 30) {
    heading = course - 30;
  } else if (error > 30 && intercept < 30) {
    // Continuing that example, 35 exceeds 30, so the heading is 350 + 30 = 380, returned as 20.
    heading = course + 30;
  } else if (std::fabs(error) > 30) {
    // Reached with the intercept already at 30: the full angle toward the route is kept, whatever
    // the bearing says.
    heading = course + correction;
  } else if (intercept < std::fabs(error)) {
    // Within 30 degrees the larger angle wins: course 90, correction 10 and bearing 95 give an
    // error of 15, so 105 is steered; with bearing 85 the error is 5 and the heading stays 100.
    heading = course + error;
  }
  return normalise360(heading);
}

void fillUTC(std::string& out, int hour, int minute, int second, int millisecond) {
  char text[48];
  // Hundredths are cut, not rounded, so 999 ms gives .99 and never spills into the next second.
  std::snprintf(text, sizeof text, "%02d%02d%02d.%02d,", hour, minute, second, (millisecond % 1000) / 10);
  out += text;
}

// Pads to three digits before the point, with a minus sign ahead of the zeros: 7.5 gives "007.5,"
// and -42 gives "-042.0,".
void fill3Digits1Prec(std::string& out, double x) {
  if (x < 0) {
    out += "-";
    x = -x;
  }
  if (x < 10) {
    out += "00";
  } else if (x < 100) {
    out += "0";
  }
  out += format("%.1f", x) + ",";
}

void fillCourse(std::string& out, double course, bool withDecimal) {
  const double reduced = normalise360(course);
  if (withDecimal) {
    fill3Digits1Prec(out, reduced);
    return;
  }
  // Rounded before the zeros are chosen, so 9.6 becomes 010 and not 0010.
  const long long whole = R(reduced);
  if (whole < 10) {
    out += "00";
  } else if (whole < 100) {
    out += "0";
  }
  out += number(whole) + ",";
}

namespace {

void fillCoordinate(std::string& out, double value, const char* degreesFormat, char positive, char negative) {
  const double magnitude = std::fabs(value);
  const double degrees = std::trunc(magnitude);
  // The fraction of a degree as minutes: latitude -3.5 gives 3 degrees and 30 minutes, written
  // "0330.0000,S,".
  const double minutes = (magnitude - degrees) * 60.0;
  out += format(degreesFormat, degrees);
  // Minutes need two digits before the point, as they follow the degrees without a separator.
  if (minutes < 10) out += "0";
  out += format("%.4f", minutes) + ",";
  // The sign is carried by the letter alone; exactly 0 takes the positive one.
  out += value >= 0 ? positive : negative;
  out += ",";
}

}  // namespace

void fillPos(std::string& out, const ChartPosition& position) {
  fillCoordinate(out, position.latitude, "%02.0f", 'N', 'S');
  fillCoordinate(out, position.longitude, "%03.0f", 'E', 'W');
}

// The text must already end in '*'. The line end is added after the checksum and so is not part of
// it.
void fillSentenceEnd(std::string& out, const std::string& lineEnd) { out = appendNMEAChecksum(out) + lineEnd; }

}  // namespace autopilot
