/*
 * Turns a peer's JSON objects into flight data and traffic, and flight data into sensor records.
 * The read methods parse an object as a whole; the fill functions each copy one quantity, convert
 * its unit where needed, and report through their return value and the level whether there is
 * news. applyFlightData drives them from a table that pairs each sensor type with its fill
 * function, and writes the outcome back to the record set. The marker for a value that is not
 * provided travels unchanged through parsing, so the fill functions have to test for it before
 * they convert or wrap a number.
 */
#include "CommonRPCInterface.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "JSONObjectReader.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SensorRecordSet.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "units.h"
#include "VerticalSpeed_Data.h"
#include "mathUtils.h"

#include <cmath>
#include <limits>

// Named apart from the sensors' per-frame flight data, which may share a unit with this file.
using PeerFlightData = CommonRPCInterface::FlightData;
using CommonRPCInterface::isNotProvided;

namespace {

// A knot is about 0.5144 m/s, so 51.44 m/s gives about 100 knots. The marker must be tested before
// this call, because once divided it is no longer recognised.
double knots(double metresPerSecond) { return metresPerSecond / units::METRES_PER_SECOND_PER_KNOT; }

// New data at GOOD.
bool fresh(ISensor::WarningLevel& level) {
  level = ISensor::GOOD;
  return true;
}

// No news, at WRONG.
bool missing(ISensor::WarningLevel& level) {
  level = ISensor::WRONG;
  return false;
}

template <typename Record>
bool fillScalar(Record& record, ISensor::WarningLevel& level, double value, uint32_t timeStamp) {
  // The whole record is replaced, so nothing from the previous frame survives. There is no marker
  // test here: callers pass quantities whose default is an ordinary number.
  record = Record(value, timeStamp);
  return fresh(level);
}

// A pressure or temperature on the inside or outside of the cabin; the record keeps -300 while the
// peer does not provide one.
template <typename Record>
bool fillCabinValue(Record& record, double Record::*field, bool inside, ISensor::WarningLevel& level, double value,
                    uint32_t timeStamp) {
  // The side and the time are written before the test, so they are set even when the value turns
  // out to be missing.
  record.inside = inside;
  record.timeStamp = timeStamp;
  if (isNotProvided(value)) {
    record.*field = -300;
    return missing(level);
  }
  record.*field = value;
  return fresh(level);
}

bool fillLocGs(LocGs_Data& record, ISensorData::Type type, ISensor::WarningLevel& level, double at90, double at150) {
  // The two amplitudes only mean something as a pair, so one missing value rejects both and the
  // previous amplitudes stay in the record.
  if (isNotProvided(at90) || isNotProvided(at150)) {
    record.type = type;
    return missing(level);
  }
  record.amplitude90Hz = JSONObjectReader::toFloat(at90);
  record.amplitude150Hz = JSONObjectReader::toFloat(at150);
  return fresh(level);
}

// The marker has to be caught before wrapping: -100000 plus 278 turns of 360 is 80, which would
// pass for a real heading. NaN keeps the gap visible in the record.
float wrappedOrNaN(double heading) {
  return isNotProvided(heading) ? std::numeric_limits<float>::quiet_NaN() : JSONObjectReader::toFloat(wrap360(heading));
}

}  // namespace

// The tolerance accepts a marker that lost a little precision on its way, such as -100000.005. NaN
// compares false, so it counts as a provided value.
bool CommonRPCInterface::isNotProvided(double value) { return std::fabs(value - NOT_PROVIDED) < 0.01; }

// Everything is read into a fresh local object, with each member's default passed along as its
// fallback. Only a well-formed object is taken over; otherwise the defaults replace whatever this
// object held, so a failed read leaves neither half-read nor old values behind.
bool PeerFlightData::read(const IRPCValue* object) {
  JSONObjectReader in(object);
  PeerFlightData d;
  d.longitude = in.real("longitude", d.longitude);
  d.latitude = in.real("latitude", d.latitude);
  d.altitude = in.real("altitude", d.altitude);
  d.groundspeed = in.real("groundspeed", d.groundspeed);
  d.groundtrack = in.real("groundtrack", d.groundtrack);
  d.satCount = in.integer("satCount", d.satCount);
  d.attitude = in.reals("attitude", d.attitude);
  d.indicatedHeading = in.real("indicatedHeading", d.indicatedHeading);
  d.trueHeading = in.real("trueHeading", d.trueHeading);
  d.magneticHeading = in.real("magneticHeading", d.magneticHeading);
  d.acceleration = in.reals("acceleration", d.acceleration);
  d.verticalSpeed = in.real("verticalSpeed", d.verticalSpeed);
  d.turnrate = in.real("turnrate", d.turnrate);
  d.airspeed = in.real("airspeed", d.airspeed);
  d.pressInside = in.real("pressInside", d.pressInside);
  d.pressOutside = in.real("pressOutside", d.pressOutside);
  d.tempInside = in.real("tempInside", d.tempInside);
  d.tempOutside = in.real("tempOutside", d.tempOutside);
  d.loc90 = in.real("loc90", d.loc90);
  d.loc150 = in.real("loc150", d.loc150);
  d.gs90 = in.real("gs90", d.gs90);
  d.gs150 = in.real("gs150", d.gs150);
  d.aoa = in.real("aoa", d.aoa);
  d.maxAoA = in.real("maxAoA", d.maxAoA);
  d.warningLevel = in.integer("warningLevel", d.warningLevel);
  *this = in.isWellFormed() ? d : PeerFlightData();
  return in.isWellFormed();
}

// Works all or nothing like the flight data: one malformed member resets the whole element,
// including members that were read before it.
bool CommonRPCInterface::TrafficElement::read(const IRPCValue* object) {
  JSONObjectReader in(object);
  TrafficElement t;
  t.icaoAddress = in.integer("icaoAddress", t.icaoAddress);
  t.longitude = in.real("longitude", t.longitude);
  t.latitude = in.real("latitude", t.latitude);
  t.pressureAltitude = in.integer("pressureAltitude", t.pressureAltitude);
  t.velocity = in.integer("velocity", t.velocity);
  t.climbRate = in.integer("climbRate", t.climbRate);
  t.squawk = in.integer("squawk", t.squawk);
  t.groundtrack = in.real("groundtrack", t.groundtrack);
  t.name = in.text("name", t.name);
  *this = in.isWellFormed() ? t : TrafficElement();
  return in.isWellFormed();
}

// Sets the level to GOOD whatever the satellite count is; a weak fix shows only in the fix quality
// and fix type.
bool fillGPSData(GPS_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  record.timeStamp = timeStamp;
  record.latitude = data.latitude;
  record.longitude = data.longitude;
  // A negative count is no count of satellites, let alone of enough for a fix.
  record.fixQuality = data.satCount > 3 ? 1 : 0;
  record.satelliteCount = data.satCount;
  record.altitude = data.altitude;
  // Four satellites or more give type 3, exactly three give type 2, and fewer give type 1. With
  // three satellites the quality above is therefore still 0 while the type is already 2.
  record.fixType = data.satCount > 3 ? 3 : data.satCount == 3 ? 2 : 1;
  record.pdop = record.hdop = record.vdop = 1.0;
  record.pvtStatus = 1;
  record.groundSpeed = knots(data.groundspeed);
  record.groundTrack = wrap360(data.groundtrack);
  record.magneticVariation = 0;
  record.positionAvailable = record.altitudeAvailable = record.speedAvailable = record.groundTrackAvailable = 1;
  // The flight data carries no time, date or magnetic variation, and the dilution values above are
  // fixed numbers, so these flags tell readers not to use them.
  record.timeAvailable = record.dopAvailable = record.dateAvailable = record.magneticVariationAvailable = 0;
  return fresh(level);
}

bool fillAttitudeData(Attitude_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  // The size test must come before the indexing below. An array of another length leaves the
  // previous matrix and its time untouched.
  if (data.attitude.size() != 9) return missing(level);
  const std::vector<double>& m = data.attitude;
  record.matrix = Matrix3x3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
  record.resetMode = Attitude_Data::NO_RESET;
  record.timeStamp = timeStamp;
  return fresh(level);
}

// The indicated heading has no marker test, since its default is 0: a peer that leaves it out
// yields heading 0 at GOOD. A heading of -90 is stored as 270.
bool fillHeadingData(Heading_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fillScalar(record, level, wrap360(data.indicatedHeading), timeStamp);
}

bool fillAccData(Acceleration_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  // Fewer than three components: the previous vector stays, as for a broken attitude.
  if (data.acceleration.size() < 3) return missing(level);
  // Components past the third are ignored. The assignment replaces the whole record, so the time
  // has to be set after it.
  record = Acceleration_Data(data.acceleration[0], data.acceleration[1], data.acceleration[2]);
  record.timeStamp = timeStamp;
  return fresh(level);
}

bool fillPositionData(Position_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  record = Position_Data(data.longitude, data.latitude, timeStamp);
  return fresh(level);
}

bool fillAltitudeData(Altitude_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fillScalar(record, level, data.altitude, timeStamp);
}

bool fillGroundSpeedData(GroundSpeed_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                         uint32_t timeStamp) {
  // The conversion happens here as well as in the GPS record, because both start from the same
  // metres per second in the flight data.
  return fillScalar(record, level, knots(data.groundspeed), timeStamp);
}

bool fillVerticalSpeedData(VerticalSpeed_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                           uint32_t timeStamp) {
  return fillScalar(record, level, data.verticalSpeed, timeStamp);
}

bool fillTurnRateData(TurnRate_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fillScalar(record, level, data.turnrate, timeStamp);
}

bool fillAirSpeedData(AirSpeed_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  record.timeStamp = timeStamp;
  // Without this test the marker would be converted into a huge negative speed. When it applies,
  // the last known airspeed stays in the record, with the level at WRONG.
  if (isNotProvided(data.airspeed)) return missing(level);
  record.airSpeed = knots(data.airspeed);
  return fresh(level);
}

bool fillPressureInsideData(Pressure_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                            uint32_t timeStamp) {
  // The pointer to member lets one helper serve pressure and temperature records, and the flag
  // says which side of the cabin the record describes.
  return fillCabinValue(record, &Pressure_Data::pressure, true, level, data.pressInside, timeStamp);
}

bool fillPressureOutsideData(Pressure_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                             uint32_t timeStamp) {
  return fillCabinValue(record, &Pressure_Data::pressure, false, level, data.pressOutside, timeStamp);
}

bool fillTemperatureInsideData(Temperature_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                               uint32_t timeStamp) {
  return fillCabinValue(record, &Temperature_Data::temperature, true, level, data.tempInside, timeStamp);
}

bool fillTemperatureOutsideData(Temperature_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                                uint32_t timeStamp) {
  return fillCabinValue(record, &Temperature_Data::temperature, false, level, data.tempOutside, timeStamp);
}

bool fillLocalizerData(LocGs_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fillLocGs(record, ISensorData::LOCALIZER, level, data.loc90, data.loc150);
}

bool fillGlideslopeData(LocGs_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fillLocGs(record, ISensorData::GLIDESLOPE, level, data.gs90, data.gs150);
}

bool fillAoAData(AngleOfAttack_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  record.timeStamp = timeStamp;
  // The angle is only useful next to its maximum, so both are required; if either is missing, the
  // earlier pair stays.
  if (isNotProvided(data.aoa) || isNotProvided(data.maxAoA)) return missing(level);
  record.angle = JSONObjectReader::toFloat(data.aoa);
  record.maxAngle = JSONObjectReader::toFloat(data.maxAoA);
  record.unit = AngleOfAttack_Data::DEGREES;
  return fresh(level);
}

bool fillExtHeadingData(ExtendedHeading_Data& record, ISensor::WarningLevel& level, const PeerFlightData& data,
                        uint32_t timeStamp) {
  record.timeStamp = timeStamp;
  // One of the two headings is enough for news. With a true heading of 370 and no magnetic one,
  // the record gets 10 and NaN; only when both are missing do the old values stay.
  if (isNotProvided(data.trueHeading) && isNotProvided(data.magneticHeading)) return missing(level);
  record.trueHeading = wrappedOrNaN(data.trueHeading);
  record.magneticHeading = wrappedOrNaN(data.magneticHeading);
  return fresh(level);
}

namespace {

using FlightDataRule = bool (*)(ISensorData&, ISensor::WarningLevel&, const PeerFlightData&, uint32_t);

// Gives every fill function the same signature so that they fit in one table. The function is a
// template argument, so each pair of record and function becomes its own plain function. The cast
// is unchecked: the record passed in must really be of the type Record.
template <typename Record, bool (*fill)(Record&, ISensor::WarningLevel&, const PeerFlightData&, uint32_t)>
bool applyFlightDataRule(ISensorData& record, ISensor::WarningLevel& level, const PeerFlightData& data, uint32_t timeStamp) {
  return fill(static_cast<Record&>(record), level, data, timeStamp);
}

// The copy rules in the order they run.
const struct {
  // Selects the record to look up, so it must belong to the record class named in the same row; a
  // mismatch would compile and then cast to the wrong class.
  ISensorData::Type type;
  FlightDataRule fill;
} flightDataRules[] = {
    {ISensorData::GPS, applyFlightDataRule<GPS_Data, fillGPSData>},
    {ISensorData::ATTITUDE, applyFlightDataRule<Attitude_Data, fillAttitudeData>},
    {ISensorData::HEADING, applyFlightDataRule<Heading_Data, fillHeadingData>},
    {ISensorData::ACCELERATION, applyFlightDataRule<Acceleration_Data, fillAccData>},
    {ISensorData::POSITION, applyFlightDataRule<Position_Data, fillPositionData>},
    {ISensorData::ALTITUDE, applyFlightDataRule<Altitude_Data, fillAltitudeData>},
    {ISensorData::GROUND_SPEED, applyFlightDataRule<GroundSpeed_Data, fillGroundSpeedData>},
    {ISensorData::VERTICAL_SPEED, applyFlightDataRule<VerticalSpeed_Data, fillVerticalSpeedData>},
    {ISensorData::TURN_RATE, applyFlightDataRule<TurnRate_Data, fillTurnRateData>},
    {ISensorData::AIR_SPEED, applyFlightDataRule<AirSpeed_Data, fillAirSpeedData>},
    {ISensorData::INSIDE_PRESSURE, applyFlightDataRule<Pressure_Data, fillPressureInsideData>},
    {ISensorData::OUTSIDE_PRESSURE, applyFlightDataRule<Pressure_Data, fillPressureOutsideData>},
    {ISensorData::INSIDE_TEMPERATURE, applyFlightDataRule<Temperature_Data, fillTemperatureInsideData>},
    {ISensorData::OUTSIDE_TEMPERATURE, applyFlightDataRule<Temperature_Data, fillTemperatureOutsideData>},
    {ISensorData::LOCALIZER, applyFlightDataRule<LocGs_Data, fillLocalizerData>},
    {ISensorData::GLIDESLOPE, applyFlightDataRule<LocGs_Data, fillGlideslopeData>},
    {ISensorData::ANGLE_OF_ATTACK, applyFlightDataRule<AngleOfAttack_Data, fillAoAData>},
    {ISensorData::TRUE_AND_MAGNETIC_HEADING, applyFlightDataRule<ExtendedHeading_Data, fillExtHeadingData>},
};

}  // namespace

// Each rule runs on its own, so a missing airspeed does not keep the position from being updated.
// The rule's return value decides between stamping the type with the time and changing its level
// alone.
void applyFlightData(SensorRecordSet& records, const PeerFlightData& data, uint32_t timeStamp) {
  for (const auto& rule : flightDataRules) {
    ISensorData* record = records.get(rule.type);
    // The set need not hold a record for every type in the table; types without one are passed
    // over.
    if (record == nullptr) continue;
    // The level starts from the current warning and is overwritten by the rule, which sets it to
    // GOOD or WRONG on each of its paths.
    ISensor::WarningLevel level = records.getWarning(rule.type);
    if (rule.fill(*record, level, data, timeStamp))
      records.stamp(rule.type, level, timeStamp);
    else
      records.setWarning(rule.type, level);
  }
}
