/*
 * Fills a sensor's records from the messages that are fresh at one moment, choosing between
 * competing sources record by record. derive builds a Pass with the sources that several steps
 * share and hands it down a fixed chain of steps, which look up further messages themselves and
 * write mostly through one common helper. Flags in the Pass tell later steps what earlier ones
 * supplied, so a preferred source must be handled first and the last step can degrade what stayed
 * empty. Filters, remembered angles, the last static pressure and the current roll, pitch and yaw
 * outlive the Pass, so one object has to serve one device, with times that do not run backwards.
 */
#include "GDL90RecordDerivation.h"

#include "AirSpeed_Data.h"
#include "Acceleration_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "FFAHRSMessage.h"
#include "FFIdMessage.h"
#include "GDL90MessageStore.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LevilAoAMessage.h"
#include "LevilGPSStatus.h"
#include "OwnShipGDL90Message.h"
#include "OwnShipGeoAltGDL90Message.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SensorRecordSet.h"
#include "StratuxAHRSMessage.h"
#include "TalosAccMessage.h"
#include "TalosAoAMessage.h"
#include "TalosAttitudeMessage.h"
#include "TalosCompassMessage.h"
#include "TalosGPSMessage.h"
#include "TalosGyroMessage.h"
#include "TalosPressureMessage.h"
#include "TalosTemperatureMessage.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "geoid.h"
#include "mathUtils.h"
#include "matrix.h"
#include "units.h"

#include <algorithm>

namespace {

using units::STANDARD_PRESSURE_HECTOPASCAL;
// A Levil device without a fix reports this geometric altitude.
constexpr double LEVIL_NO_FIX_ALTITUDE = 6240.78;

double knotsOfMetresPerSecond(double metresPerSecond) { return metresPerSecond / units::METRES_PER_SECOND_PER_KNOT; }

// The Talos fix's latitude may pass a pole by its rounding (it is taken up to 90.0001).
double onTheGlobe(double latitude) { return std::clamp(latitude, -90.0, 90.0); }

// The devices send -360 to 360 degrees: a heading in [0, 360) in single precision, which rounds
// 359.99999999 up to 360 itself. One that is not set stays not a number.
float headingOf(double degrees) {
  const auto heading = static_cast<float>(wrap360(degrees));
  return heading >= 360.0f ? 0.0f : heading;
}

// The stall angle limit of the Talos angle of attack: the smaller non-negative one of the two.
float stallLimit(float clean, float dirty) {
  // A negative limit counts as not given. Clean 15 and dirty 12 give 12, clean -1 and dirty 12
  // also give 12, and two negative ones end at the default of 17. A limit that is not a number
  // fails both comparisons and is passed over in the same way.
  if (clean >= 0 && dirty >= 0) return std::min(clean, dirty);
  if (clean >= 0) return clean;
  if (dirty >= 0) return dirty;
  return 17.0f;
}

}  // namespace

// Lives for one derive call and is passed by reference from step to step, so it holds borrowed
// pointers into the message store and a reference to the caller's calibration. The flags start
// false and are raised as sources are found; a step that reads one must run after the steps that
// raise it.
struct GDL90RecordDerivation::Pass {
  double now;
  const GDL90Calibration& calibration;
  // Fresh sources read by several steps; the ownship report is never one for the Talos flavour,
  // the Talos fix only with a fix.
  const TalosGPSMessage* talosFix = nullptr;
  // These pointers are null when the message is not fresh, so they need a check before use.
  // Validity flags inside a message are a separate matter, tested field by field where the value
  // is taken.
  const StratuxAHRSMessage* stratux = nullptr;
  const FFAHRSMessage* foreFlight = nullptr;
  const OwnShipGDL90Message* ownship = nullptr;

  // Stays false when no attitude source is fresh, which makes the attitude record WRONG even
  // though old angles are still held.
  bool attitudeValid = false;
  // The three flags mean "supplied in this pass". They differ from isSet() of the remembered
  // angles, which stays true between messages until the source times out.
  bool trackSet = false;
  bool trueSet = false;
  bool magneticSet = false;
  bool headingChosen = false;
  // Degrees in [0, 360); to be read only when headingChosen is true, since 0 is also a real
  // heading.
  double heading = 0;
  ISensor::WarningLevel headingLevel = ISensor::WRONG;
  // Raised by the first source that supplies the value. Lower sources test them before writing,
  // and stampOrDegrade reads them at the end.
  bool positionSet = false;
  bool groundSpeedSet = false;
  bool verticalSpeedSet = false;
  bool insidePressureSet = false;
};

GDL90RecordDerivation::GDL90RecordDerivation(bool talos, bool levil) : talos(talos), levil(levil) {
  headingRateFilter.setWeightParameters(0.1, 3, 0.001);
  verticalSpeedFilter.setWeightParameters(0.1, 3, 0.001);
  gyroRateFilter.setWeightParameters(0.1, 2, 0.001);
  accelerationFilter.setWeightParameters(0.1, 2, 0.001);
}

// Common way to store a result: get the typed record, let the caller fill it, then put the same
// time on the record and on the set. With a null record it does nothing, so steps need not ask
// whether the sensor offers the type.
template <typename Record>
void GDL90RecordDerivation::write(ISensorData::Type type, ISensor::WarningLevel level,
                                  const std::function<void(Record&)>& fill) {
  Record* record = records->get<Record>(type);
  if (record == nullptr) return;
  fill(*record);
  record->timeStamp = nowMs;
  records->stamp(type, level, nowMs);
}

// The order of the steps carries the preferences. Roll, pitch and the remembered headings must be
// ready before the attitude is composed, and the heading chosen there feeds the turn rate.
// Pressure and Stratux go before the ownship report for vertical speed and inside pressure. The
// Levil status step reads back the altitude, position and speed records, so it follows those that
// write them.
void GDL90RecordDerivation::derive(const GDL90MessageStore& store, SensorRecordSet& target,
                                   const GDL90Calibration& calibration, double now, uint32_t timeMs) {
  // The store and the target are kept as plain pointers for the steps and are not owned. Every
  // derive call sets them again before a step uses them.
  messages = &store;
  records = &target;
  nowMs = timeMs;
  Pass pass{now, calibration};
  const auto* fix = store.fresh<TalosGPSMessage>(IGDL90Message::TALOS_GPS, now);
  // A message without a fix is hidden from the heading, position and speed steps. deriveGNSS looks
  // the message up again, because it also reports the state without a fix.
  pass.talosFix = fix && fix->hasFix ? fix : nullptr;
  pass.stratux = store.fresh<StratuxAHRSMessage>(IGDL90Message::STRATUX_AHRS, now);
  pass.foreFlight = store.fresh<FFAHRSMessage>(IGDL90Message::FFAHRS, now);
  if (!talos) pass.ownship = store.fresh<OwnShipGDL90Message>(IGDL90Message::OWNSHIP, now);

  readIdentity(pass);
  deriveGNSS(pass);
  deriveRollAndPitch(pass);
  collectHeadings(pass);
  deriveAttitudeAndHeading(pass);
  deriveAcceleration(pass);
  deriveTurnRate(pass);
  deriveAirspeed(pass);
  deriveVerticalSpeedAndPressures(pass);
  deriveAltitude(pass);
  deriveTemperature(pass);
  deriveAngleOfAttack(pass);
  derivePositionAndSpeeds(pass);
  deriveGNSSFromLevilStatus(pass);
  stampOrDegrade(pass);
}

// The name is copied out of the message, so it stays known after the identification has gone stale
// or the device has fallen silent.
void GDL90RecordDerivation::readIdentity(Pass& pass) {
  if (const auto* identity = messages->fresh<FFIdMessage>(IGDL90Message::FFID, pass.now))
    remoteDeviceName = identity->deviceLongName;
}

// Writes the record for any fresh Talos GPS message, with or without a fix. A reader tells the two
// apart by fixQuality, pvtStatus and the availability flags, not by the level, which is GOOD in
// both cases.
void GDL90RecordDerivation::deriveGNSS(Pass& pass) {
  const auto* fix = messages->fresh<TalosGPSMessage>(IGDL90Message::TALOS_GPS, pass.now);
  if (fix == nullptr) return;
  write<GPS_Data>(ISensorData::GPS, ISensor::GOOD, [fix](GPS_Data& gps) {
    gps.latitude = onTheGlobe(fix->latitude);
    // The device sends -360 to 360 degrees.
    gps.longitude = fold180(fix->longitude);
    gps.altitude = fix->altitude;
    gps.fixQuality = fix->hasFix ? 1 : 0;
    gps.satelliteCount = fix->numberOfSatellites;
    // A constant that does not follow hasFix; the line below copies the real state from fixQuality
    // into pvtStatus.
    gps.fixType = 3;
    gps.pvtStatus = gps.fixQuality;
    gps.day = 0;
    // No dilution values are taken from the message. The zeros are fillers, and dopAvailable is
    // cleared below so that they are not read as perfect precision.
    gps.pdop = gps.hdop = gps.vdop = 0;
    gps.groundSpeed = knotsOfMetresPerSecond(fix->groundspeed);
    gps.groundTrack = wrap360(fix->groundtrack);
    gps.positionAvailable = gps.altitudeAvailable = gps.speedAvailable = gps.groundTrackAvailable = fix->hasFix;
    gps.dopAvailable = gps.magneticVariationAvailable = 0;
    // Time has a flag of its own in the message, so it can be available while position, speed and
    // track are not.
    gps.timeAvailable = fix->timeKnown;
    gps.utcHour = fix->hours;
    gps.utcMinute = fix->minutes;
    gps.utcSecond = fix->seconds;
    gps.utcMillisecond = static_cast<int32_t>(fix->milliseconds);
  });
}

// The first fresh source in the order Talos, Stratux, ForeFlight decides, even if it marks its
// angles invalid: the early returns mean that the next one is not tried. With no source the last
// roll and pitch stay in the members, and attitudeValid stays false.
void GDL90RecordDerivation::deriveRollAndPitch(Pass& pass) {
  const GDL90Calibration& offsets = pass.calibration;
  if (const auto* attitude = messages->fresh<TalosAttitudeMessage>(IGDL90Message::TALOS_ATTITUDE, pass.now)) {
    // The Talos angles are already in radians and the offsets are in degrees, so only the offset
    // is divided. An offset of 2 degrees adds about 0.035.
    currentRoll = attitude->roll + offsets.rollOffset / DEGREES_PER_RADIAN;
    currentPitch = attitude->pitch + offsets.pitchOffset / DEGREES_PER_RADIAN;
    pass.attitudeValid = attitude->isValidMsg();
    return;
  }
  // These devices count roll and pitch the other way round.
  if (pass.stratux) {
    // Here both the offset and the angle are in degrees, so the difference is converted as a
    // whole. An offset of 2 and a reported roll of 10 give -8 degrees, about -0.14 radians.
    currentRoll = (offsets.rollOffset - pass.stratux->roll) / DEGREES_PER_RADIAN;
    currentPitch = (offsets.pitchOffset - pass.stratux->pitch) / DEGREES_PER_RADIAN;
    pass.attitudeValid = pass.stratux->rollValid && pass.stratux->pitchValid;
    return;
  }
  if (pass.foreFlight) {
    currentRoll = (offsets.rollOffset - pass.foreFlight->roll) / DEGREES_PER_RADIAN;
    currentPitch = (offsets.pitchOffset - pass.foreFlight->pitch) / DEGREES_PER_RADIAN;
    pass.attitudeValid = pass.foreFlight->rollValid && pass.foreFlight->pitchValid;
  }
}

// The angle carries the expiry of the message type it came from. That lets collectHeadings drop it
// in a later pass without knowing which source had supplied it.
void GDL90RecordDerivation::remember(RememberedAngle& angle, double value, int sourceKind) {
  // Devices send angles from -360 to 360; every record that takes one wants it on the compass.
  angle.value = wrap360(value);
  angle.expiry = messages->expiry(static_cast<IGDL90Message::Type>(sourceKind));
}

// Brings the remembered track, true heading and magnetic heading up to date. Stale ones are
// cleared first, then the sources go from preferred to least preferred, and a lower one fills an
// angle only if no higher one did so in this pass. An angle without a new source keeps its value
// until its expiry.
void GDL90RecordDerivation::collectHeadings(Pass& pass) {
  // A value whose source stopped arriving leaves the heading once the source's time-out passed.
  for (RememberedAngle* angle : {&lastTrack, &lastTrueHeading, &lastMagneticHeading})
    if (angle->isSet() && !(pass.now < angle->expiry)) *angle = RememberedAngle();

  if (pass.talosFix) {
    remember(lastTrack, pass.talosFix->groundtrack, IGDL90Message::TALOS_GPS);
    pass.trackSet = true;
  }
  if (const auto* compass = messages->fresh<TalosCompassMessage>(IGDL90Message::TALOS_COMPASS, pass.now)) {
    // The compass supplies both headings at once, so the Stratux heading below is an else branch
    // and ForeFlight finds both flags raised.
    remember(lastMagneticHeading, compass->heading, IGDL90Message::TALOS_COMPASS);
    remember(lastTrueHeading, compass->trueHeading, IGDL90Message::TALOS_COMPASS);
    pass.magneticSet = pass.trueSet = true;
  } else if (pass.stratux && pass.stratux->headingValid) {
    remember(lastTrueHeading, pass.stratux->heading, IGDL90Message::STRATUX_AHRS);
    pass.trueSet = true;
  }
  if (pass.foreFlight && pass.foreFlight->headingValid) {
    const bool isTrue = pass.foreFlight->isTrueHeading;
    bool& set = isTrue ? pass.trueSet : pass.magneticSet;
    // The test is on the flag of this pass and not on isSet(): a value remembered from an earlier
    // pass must give way to a fresh one, while one just stored by a better source must not.
    if (!set) remember(isTrue ? lastTrueHeading : lastMagneticHeading, pass.foreFlight->heading, IGDL90Message::FFAHRS);
    set = true;
  }
  if (pass.ownship == nullptr) return;
  // The track type of the report says what its track field is.
  struct {
    RememberedAngle* angle;
    bool* set;
  } const byType[4] = {{nullptr, nullptr}, {&lastTrack, &pass.trackSet}, {&lastMagneticHeading, &pass.magneticSet},
                       {&lastTrueHeading, &pass.trueSet}};
  // The two low bits select the entry, and the mask keeps the index within the four. A miscId of 9
  // is binary 1001, which gives 1, the track. Entry 0 has no angle, and such a report is left out
  // by the next line.
  const auto& target = byType[pass.ownship->miscId & 3];
  if (target.angle == nullptr || *target.set) return;
  remember(*target.angle, pass.ownship->track, IGDL90Message::OWNSHIP);
  *target.set = true;
}

// Picks one angle as the heading and builds the attitude from it with the roll and pitch found
// before. It works on the remembered angles, so the heading holds through passes in which no
// heading message is fresh, up to the expiry. With none set, currentYaw keeps its last value.
void GDL90RecordDerivation::deriveAttitudeAndHeading(Pass& pass) {
  // Order matters: the first angle that is set wins. A magnetic heading serves as the last resort
  // and lowers the level to MAYBE_WRONG, for the attitude as well as for the heading.
  const struct {
    const RememberedAngle& angle;
    ISensor::WarningLevel level;
  } preference[] = {{lastTrack, ISensor::GOOD}, {lastTrueHeading, ISensor::GOOD}, {lastMagneticHeading, ISensor::MAYBE_WRONG}};
  for (const auto& candidate : preference) {
    if (!candidate.angle.isSet()) continue;
    pass.headingChosen = true;
    pass.heading = wrap360(candidate.angle.value);
    pass.headingLevel = candidate.level;
    currentYaw = pass.heading / DEGREES_PER_RADIAN;
    break;
  }
  // The attitude is written in every pass, complete or not. When a part is absent the matrix is
  // made of the last known angles and the level WRONG is what tells a reader so.
  const bool complete = pass.attitudeValid && pass.headingChosen;
  write<Attitude_Data>(ISensorData::ATTITUDE, complete ? pass.headingLevel : ISensor::WRONG, [this](Attitude_Data& a) {
    // Matrix products do not commute, so the order yaw, pitch, roll is part of the meaning of the
    // result and must stay.
    a.matrix = createYawMatrix(currentYaw) * createPitchMatrix(currentPitch) * createRollMatrix(currentRoll);
  });
  if (!pass.headingChosen) {
    records->setWarning(ISensorData::HEADING, ISensor::WRONG);
  } else {
    write<Heading_Data>(ISensorData::HEADING, pass.headingLevel, [&pass](Heading_Data& h) { h.heading = pass.heading; });
  }
  // One of the two is enough. The other then reaches the record as not a number, which readers of
  // this record have to expect despite the level GOOD.
  if (lastTrueHeading.isSet() || lastMagneticHeading.isSet()) {
    write<ExtendedHeading_Data>(ISensorData::TRUE_AND_MAGNETIC_HEADING, ISensor::GOOD, [this](ExtendedHeading_Data& e) {
      e.trueHeading = headingOf(lastTrueHeading.value);
      e.magneticHeading = headingOf(lastMagneticHeading.value);
    });
  } else {
    records->degrade(ISensorData::TRUE_AND_MAGNETIC_HEADING);
  }
}

void GDL90RecordDerivation::deriveAcceleration(Pass& pass) {
  // Starts from a placeholder of gravity alone, without a new time stamp. It has to come before
  // the sources are looked at: the return below leaves it standing, and a real measurement
  // overwrites both values and level.
  if (auto* acceleration = records->get<Acceleration_Data>(ISensorData::ACCELERATION)) {
    acceleration->x = 0;
    acceleration->y = -9.81;
    acceleration->z = 0;
    records->setWarning(ISensorData::ACCELERATION, ISensor::MAYBE_WRONG);
  }
  irr::core::vector3d<double> vector;
  if (const auto* talosAcc = messages->fresh<TalosAccMessage>(IGDL90Message::TALOS_ACC, pass.now)) {
    // Swaps the device's axes into those of the record before filtering: a device reading of (1,
    // 2, 3) enters the filter as (-2, 3, -1).
    vector = accelerationFilter.update({-talosAcc->accY, talosAcc->accZ, -talosAcc->accX}, pass.now);
  } else if (pass.stratux && pass.stratux->gLoadValid && pass.stratux->slipSkidValid) {
    vector = {pass.stratux->slipSkid, pass.stratux->gLoad, 0};
  } else {
    return;
  }
  write<Acceleration_Data>(ISensorData::ACCELERATION, ISensor::GOOD, [&vector](Acceleration_Data& a) {
    a.x = vector.X;
    a.y = vector.Y;
    a.z = vector.Z;
  });
}

// A measured rate, from the Talos gyro or else the Stratux, is preferred to one computed from
// successive headings. The heading samples are still taken while a measured rate exists, so their
// filter is already running when the measured one drops out.
void GDL90RecordDerivation::deriveTurnRate(Pass& pass) {
  bool written = false;
  double rate = 0;
  if (const auto* gyro = messages->fresh<TalosGyroMessage>(IGDL90Message::TALOS_GYRO, pass.now)) {
    // Turns radians per second into degrees per second and reverses the sense: a gyroZ of 0.1
    // enters the filter as about -5.7.
    rate = gyroRateFilter.update(-gyro->gyroZ * DEGREES_PER_RADIAN, pass.now);
    written = true;
  } else if (pass.stratux && pass.stratux->yawRateValid) {
    rate = pass.stratux->yawRate;
    written = true;
  }
  bool confirmed = false;
  // The first heading only starts the count: a rate needs two samples.
  if (pass.headingChosen && !headingSampled) {
    headingSampled = true;
    lastHeading = pass.heading;
    lastHeadingTime = pass.now;
  } else if (pass.headingChosen && pass.now - lastHeadingTime > 1.0) {
    // Folding takes the short way round through north. From 350 to 10 the plain difference is
    // -340, which folds to 20; over 2 seconds that is 10 degrees per second.
    const double change = fold180(pass.heading - lastHeading);
    const double headingRate = headingRateFilter.update(change / (pass.now - lastHeadingTime), pass.now);
    lastHeading = pass.heading;
    lastHeadingTime = pass.now;
    confirmed = true;
    if (!written) rate = headingRate;
  }
  // Heading samples lie more than a second apart. In the passes between them, and without a
  // measured rate, nothing is written here and the record keeps its last rate and time.
  if (written || confirmed) write<TurnRate_Data>(ISensorData::TURN_RATE, ISensor::GOOD, [rate](TurnRate_Data& t) { t.turnRate = rate; });
}

// Takes the first valid source: Talos in metres per second, converted to knots, then the indicated
// airspeed of Stratux and of ForeFlight as they are sent. True airspeed goes into the same record
// when nothing indicated is at hand. With no source the record is left alone.
void GDL90RecordDerivation::deriveAirspeed(Pass& pass) {
  double airspeed;
  const auto* pressure = messages->fresh<TalosPressureMessage>(IGDL90Message::TALOS_PRESSURE, pass.now);
  if (pressure) {
    airspeed = knotsOfMetresPerSecond(pressure->airspeed);
  } else if (pass.stratux && pass.stratux->indicatedAirspeedValid) {
    airspeed = pass.stratux->indicatedAirspeed;
  } else if (pass.foreFlight && pass.foreFlight->indicatedAirspeedValid) {
    airspeed = pass.foreFlight->indicatedAirspeed;
  } else if (pass.foreFlight && pass.foreFlight->trueAirspeedValid) {
    airspeed = pass.foreFlight->trueAirspeed;
  } else {
    return;
  }
  write<AirSpeed_Data>(ISensorData::AIR_SPEED, ISensor::GOOD, [airspeed](AirSpeed_Data& a) { a.airSpeed = airspeed; });
}

// The Talos static pressure gives the outside pressure directly and the vertical speed by its
// change over time. Stratux fills in the vertical speed if that gave none, and supplies the inside
// pressure.
void GDL90RecordDerivation::deriveVerticalSpeedAndPressures(Pass& pass) {
  if (const auto* pressure = messages->fresh<TalosPressureMessage>(IGDL90Message::TALOS_PRESSURE, pass.now)) {
    const float staticPressure = pressure->staticPressure;
    // Zero stands for "no sample yet". The first pressure is just stored, since a climb needs two;
    // otherwise the first result would be a jump from zero pressure.
    if (lastStaticPressure <= 1e-8) {
      lastStaticPressure = staticPressure;
      lastStaticPressureTime = pass.now;
    } else if (lastStaticPressure != staticPressure && pass.now > lastStaticPressureTime) {
      // Both pressures are turned into altitudes against the same reference, and the difference is
      // divided by the time between them: 100 and then 104 after 2 seconds is a climb of 2 per
      // second. An unchanged pressure does not get here, which leaves the flag down for another
      // source, and a time that has not advanced would divide by zero.
      const double climb = (calcAltitudeFromPressure(staticPressure, STANDARD_PRESSURE_HECTOPASCAL) -
                            calcAltitudeFromPressure(lastStaticPressure, STANDARD_PRESSURE_HECTOPASCAL)) /
                           (pass.now - lastStaticPressureTime);
      const double filtered = verticalSpeedFilter.update(climb, pass.now);
      lastStaticPressure = staticPressure;
      lastStaticPressureTime = pass.now;
      write<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED, ISensor::GOOD,
                                [filtered](VerticalSpeed_Data& v) { v.verticalSpeed = filtered; });
      pass.verticalSpeedSet = true;
    }
    write<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE, ISensor::GOOD,
                         [staticPressure](Pressure_Data& p) { p.pressure = staticPressure; });
  }
  if (pass.stratux && !pass.verticalSpeedSet && pass.stratux->verticalSpeedValid) {
    const double climb = pass.stratux->verticalSpeed;
    write<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED, ISensor::GOOD, [climb](VerticalSpeed_Data& v) { v.verticalSpeed = climb; });
    pass.verticalSpeedSet = true;
  }
  if (pass.stratux && pass.stratux->pressureAltitudeValid) {
    // A pressure altitude is defined against the standard pressure, so the same constant leads
    // back to the measured pressure. Altitude 0 gives the standard pressure itself, 1013.25 hPa.
    const double inside = calcPressureFromAltitude(pass.stratux->pressureAltitude, STANDARD_PRESSURE_HECTOPASCAL);
    write<Pressure_Data>(ISensorData::INSIDE_PRESSURE, ISensor::GOOD, [inside](Pressure_Data& p) { p.pressure = inside; });
    pass.insidePressureSet = true;
  }
}

void GDL90RecordDerivation::deriveAltitude(Pass& pass) {
  const auto* geometric = messages->fresh<OwnShipGeoAltGDL90Message>(IGDL90Message::OWNSHIP_GEO_ALT, pass.now);
  if (geometric == nullptr) return;
  double altitude = geometric->altitude;
  // The tolerance allows for rounding in the reported value: 6240.70 is 0.08 away and is ignored,
  // 6240.90 is 0.12 away and is used.
  if (levil && std::fabs(altitude - LEVIL_NO_FIX_ALTITUDE) <= 0.1) return;
  const int interpretation = pass.calibration.altitudeInterpretation;
  const auto* identity = messages->fresh<FFIdMessage>(IGDL90Message::FFID, pass.now);
  // The MSL setting decides by itself. AUTO relies on the flag in the device's identification and,
  // while no fresh one is there, takes the altitude as a height above the ellipsoid, as the
  // remaining settings do.
  const bool aboveSeaLevel = interpretation == GDL90Calibration::MSL ||
                             (interpretation == GDL90Calibration::AUTO && identity && identity->isOwnShipMSLAltitude);
  // The position of the ownship report, whatever the flavour: only the height needs it here.
  const auto* ownship = messages->fresh<OwnShipGDL90Message>(IGDL90Message::OWNSHIP, pass.now);
  // The correction depends on the place, so it needs a position. Without one the height is written
  // as it was received.
  if (!aboveSeaLevel && ownship && ownship->posAvail)
    altitude = calcMSLFromWGS84Ellipsoid(altitude, ownship->longitude, ownship->latitude);
  write<Altitude_Data>(ISensorData::ALTITUDE, ISensor::GOOD, [altitude](Altitude_Data& a) { a.altitude = altitude; });
}

void GDL90RecordDerivation::deriveTemperature(Pass& pass) {
  double celsius;
  const auto* levilAir = messages->fresh<LevilAoAMessage>(IGDL90Message::LEVIL_AOA, pass.now);
  if (const auto* talosTemperature = messages->fresh<TalosTemperatureMessage>(IGDL90Message::TALOS_TEMPERATURE, pass.now)) {
    celsius = talosTemperature->temperature;
  } else if (levilAir && levilAir->outsideTempValid) {
    // Converts Fahrenheit to Celsius: 68 becomes 20.
    celsius = (levilAir->outsideTemp - 32) / 1.8;
  } else {
    return;
  }
  write<Temperature_Data>(ISensorData::OUTSIDE_TEMPERATURE, ISensor::GOOD,
                          [celsius](Temperature_Data& t) { t.temperature = celsius; });
}

// The two devices use different scales, so unit, angle and maxAngle have to be written together.
// Levil is handled second and replaces the Talos values if both are fresh.
void GDL90RecordDerivation::deriveAngleOfAttack(Pass& pass) {
  bool written = false;
  if (const auto* talosAoA = messages->fresh<TalosAoAMessage>(IGDL90Message::TALOS_AOA, pass.now)) {
    write<AngleOfAttack_Data>(ISensorData::ANGLE_OF_ATTACK, ISensor::GOOD, [talosAoA](AngleOfAttack_Data& a) {
      a.unit = AngleOfAttack_Data::DEGREES;
      a.angle = talosAoA->AoA;
      a.maxAngle = stallLimit(talosAoA->cleanAoA, talosAoA->dirtyAoA);
    });
    written = true;
  }
  const auto* levilAir = messages->fresh<LevilAoAMessage>(IGDL90Message::LEVIL_AOA, pass.now);
  if (levilAir && levilAir->aoaValid) {
    write<AngleOfAttack_Data>(ISensorData::ANGLE_OF_ATTACK, ISensor::GOOD, [levilAir](AngleOfAttack_Data& a) {
      a.unit = AngleOfAttack_Data::PARTS;
      a.angle = levilAir->aoa;
      a.maxAngle = 1.0f;
    });
    written = true;
  }
  if (!written) records->degrade(ISensorData::ANGLE_OF_ATTACK);
}

// The Talos fix goes first and the ownship report fills the gaps, value by value: a report without
// a position can still supply the ground speed. It must run after the pressure step, whose flags
// keep the report from replacing a better vertical speed or inside pressure.
void GDL90RecordDerivation::derivePositionAndSpeeds(Pass& pass) {
  const auto setPosition = [this, &pass](double longitude, double latitude) {
    write<Position_Data>(ISensorData::POSITION, ISensor::GOOD, [longitude, latitude](Position_Data& p) {
      // This record holds longitude in [0, 360), unlike the GPS record written in deriveGNSS,
      // which folds it around zero: -10 is stored here as 350.
      p.longitude = wrap360(longitude);
      p.latitude = onTheGlobe(latitude);
    });
    pass.positionSet = true;
  };
  const auto setGroundSpeed = [this, &pass](double speed) {
    write<GroundSpeed_Data>(ISensorData::GROUND_SPEED, ISensor::GOOD, [speed](GroundSpeed_Data& g) { g.groundSpeed = speed; });
    pass.groundSpeedSet = true;
  };
  if (pass.talosFix) {
    setPosition(pass.talosFix->longitude, pass.talosFix->latitude);
    setGroundSpeed(knotsOfMetresPerSecond(pass.talosFix->groundspeed));
  }
  const OwnShipGDL90Message* ownship = pass.ownship;
  if (ownship == nullptr) return;
  // A position on the equator or the prime meridian is a position like any other.
  if (!pass.positionSet && ownship->posAvail) setPosition(ownship->longitude, ownship->latitude);
  if (!pass.groundSpeedSet && ownship->velocityAvailable) setGroundSpeed(ownship->velocity);
  if (!pass.verticalSpeedSet && ownship->verticalSpeedAvailable) {
    const double climb = ownship->verticalSpeed;
    write<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED, ISensor::GOOD, [climb](VerticalSpeed_Data& v) { v.verticalSpeed = climb; });
    pass.verticalSpeedSet = true;
  }
  if (!pass.insidePressureSet && ownship->altitudeValid) {
    const double inside = calcPressureFromAltitude(ownship->pressureAltitude, STANDARD_PRESSURE_HECTOPASCAL);
    write<Pressure_Data>(ISensorData::INSIDE_PRESSURE, ISensor::GOOD, [inside](Pressure_Data& p) { p.pressure = inside; });
    pass.insidePressureSet = true;
  }
}

// Puts a GPS record together for Levil devices: the satellite count comes from the status message,
// the rest from the records written by earlier steps and from the remembered track. It does
// nothing unless a position was found in this pass.
void GDL90RecordDerivation::deriveGNSSFromLevilStatus(Pass& pass) {
  const auto* status = messages->fresh<LevilGPSStatus>(IGDL90Message::LEVIL_GPS_STATUS, pass.now);
  if (status == nullptr || !pass.positionSet) return;
  const auto* position = records->get<Position_Data>(ISensorData::POSITION);
  const auto* altitude = records->get<Altitude_Data>(ISensorData::ALTITUDE);
  const auto* speed = records->get<GroundSpeed_Data>(ISensorData::GROUND_SPEED);
  if (position == nullptr || altitude == nullptr || speed == nullptr) return;
  // A remembered track stands for having a fix here. It decides quality and availability together,
  // and without one the track is 0 and marked unavailable.
  const bool tracked = lastTrack.isSet();
  const double track = tracked ? lastTrack.value : 0;
  write<GPS_Data>(ISensorData::GPS, ISensor::GOOD, [&](GPS_Data& gps) {
    gps.latitude = position->latitude;
    gps.longitude = position->longitude;
    gps.altitude = altitude->altitude;
    gps.groundSpeed = speed->groundSpeed;
    gps.groundTrack = track;
    gps.satelliteCount = status->numSats;
    gps.fixType = 3;
    gps.fixQuality = gps.pvtStatus = tracked ? 1 : 0;
    gps.positionAvailable = gps.altitudeAvailable = gps.speedAvailable = gps.groundTrackAvailable = tracked;
    gps.timeAvailable = gps.dopAvailable = gps.magneticVariationAvailable = 0;
    gps.pdop = gps.hdop = gps.vdop = 0;
    gps.day = 0;
  });
}

// Covers the four records whose sources are spread over several steps, so that absence is known
// only at the end. Those already written were stamped by write and are not touched.
void GDL90RecordDerivation::stampOrDegrade(const Pass& pass) {
  const struct {
    ISensorData::Type type;
    bool set;
  } results[] = {{ISensorData::POSITION, pass.positionSet},
                 {ISensorData::GROUND_SPEED, pass.groundSpeedSet},
                 {ISensorData::VERTICAL_SPEED, pass.verticalSpeedSet},
                 {ISensorData::INSIDE_PRESSURE, pass.insidePressureSet}};
  for (const auto& result : results)
    if (!result.set) records->degrade(result.type);
}
