/*
 * Copies each default sensor's record into this object once per frame and marks in a status per
 * type whether the copy succeeded. Readers get a pointer only while that mark is set, so a stale
 * record can stay in its member without being seen. Capturing leaves the derived values alone; the
 * hub has to fill them afterwards from the fresh records. The pressure choice and the altitude
 * comparison work on these copies and derived values, so they follow the latest capture.
 */
#include "FlightData.h"

#include "Traffic_Data.h"
#include "airData.h"

#include <cmath>

namespace {

// Copies the record when it is of the type's class. The hub checks the class here, once, so that a
// sensor handing out the wrong class shows as no value rather than as a misread one.
template <typename Record>
bool copyFlightRecord(const ISensorData* record, Record& into) {
  const auto* typed = dynamic_cast<const Record*>(record);
  if (!typed) return false;
  into = *typed;
  return true;
}

}  // namespace

void FlightData::capture(const DefaultSensors& defaults) {
  for (int index = 0; index < ISensorData::TYPE_COUNT; ++index) {
    const auto type = static_cast<ISensorData::Type>(index);
    Status& status = statuses[index];
    ISensor* sensor = defaults[index];
    // A different sensor, or none, starts from an empty status, so the old sensor's time of the
    // latest value cannot pass for the new one's. For a null entry this reset is also what hides
    // the record copied earlier.
    if (sensor != sources[index]) status = Status();
    sources[index] = sensor;
    if (!sensor) continue;
    status.supported = sensor->isDataTypeSupported(type);
    status.warning = sensor->getWarning(type);
    status.loggable = sensor->isUsableForAutomaticLogging();
    // Most sensors tell a value's time only in the update that brought it (0 in the others): the
    // time of the latest value stays until a newer one comes.
    const uint32_t updated = sensor->lastTimeUpdated(type);
    if (updated != 0) status.updatedMs = updated;
    // A missing record or one of the wrong class sets this to false while the earlier copy stays
    // in place, unseen.
    status.present = copyRecord(type, sensor->getData(type));
  }
}

// The plain records keep their contents, as the empty statuses already hide them. Forgetting the
// sources makes the next capture treat each sensor as new.
void FlightData::clear() {
  statuses.fill(Status());
  sources.fill(nullptr);
  trafficTargets.clear();
  derivedValues = Derived();
}

const FlightData::Status& FlightData::status(ISensorData::Type type) const {
  static const Status kNoSensorStatus;
  return type >= 0 && type < ISensorData::TYPE_COUNT ? statuses[type] : kNoSensorStatus;
}

bool FlightData::copyRecord(ISensorData::Type type, const ISensorData* record) {
  if (!record) return false;
  switch (type) {
    case ISensorData::GPS: return copyFlightRecord(record, gpsRecord);
    case ISensorData::ATTITUDE: return copyFlightRecord(record, attitudeRecord);
    case ISensorData::HEADING: return copyFlightRecord(record, headingRecord);
    case ISensorData::ACCELERATION: return copyFlightRecord(record, accelerationRecord);
    case ISensorData::POSITION: return copyFlightRecord(record, positionRecord);
    case ISensorData::ALTITUDE: return copyFlightRecord(record, altitudeRecord);
    case ISensorData::GROUND_SPEED: return copyFlightRecord(record, groundSpeedRecord);
    case ISensorData::VERTICAL_SPEED: return copyFlightRecord(record, verticalSpeedRecord);
    case ISensorData::TURN_RATE: return copyFlightRecord(record, turnRateRecord);
    case ISensorData::AIR_SPEED: return copyFlightRecord(record, airSpeedRecord);
    case ISensorData::INSIDE_PRESSURE: return copyFlightRecord(record, insidePressureRecord);
    case ISensorData::OUTSIDE_PRESSURE: return copyFlightRecord(record, outsidePressureRecord);
    case ISensorData::INSIDE_TEMPERATURE: return copyFlightRecord(record, insideTemperatureRecord);
    case ISensorData::OUTSIDE_TEMPERATURE: return copyFlightRecord(record, outsideTemperatureRecord);
    case ISensorData::TRAFFIC: return copyTraffic(record);
    case ISensorData::LOCALIZER: return copyFlightRecord(record, localizerRecord);
    case ISensorData::GLIDESLOPE: return copyFlightRecord(record, glideslopeRecord);
    case ISensorData::ANGLE_OF_ATTACK: return copyFlightRecord(record, angleOfAttackRecord);
    case ISensorData::TRUE_AND_MAGNETIC_HEADING: return copyFlightRecord(record, headingsRecord);
    case ISensorData::ENGINE_DATA: return copyFlightRecord(record, engineRecord);
    default: return true;
  }
}

// The targets are copied into kept storage: after the first frames a copy allocates nothing.
bool FlightData::copyTraffic(const ISensorData* record) {
  const auto* typed = dynamic_cast<const Traffic_Data*>(record);
  if (!typed) return false;
  trafficTargets.clear();
  for (const auto& entry : typed->traffic) {
    // Entries without a target are skipped. A record with no targets still counts as present, so
    // readers get an empty list and not null.
    if (entry.second) trafficTargets.push_back(*entry.second);
  }
  return true;
}

const Pressure_Data* FlightData::suitablePressure() const {
  // The order of the list is the preference: the inside pressure is looked at only when the
  // outside one is absent or too low.
  for (const Pressure_Data* record : {outsidePressure(), insidePressure()})
    if (record && !(record->pressure < 100.0)) return record;
  return nullptr;
}

bool FlightData::altitudeDifference(const TrafficElement& target, double& difference) const {
  // The unknown marker is a whole number while the altitude is compared as a floating-point value,
  // hence the small tolerance.
  if (std::fabs(target.altitude - TrafficElement::invalidInt) <= 0.1) return false;
  const double targetMetres = target.altitude * units::METRES_PER_FOOT;
  const Altitude_Data* own = altitude();
  if (target.capabilityIndex == 1000) {
    // For example, a target at 3000 ft is at 914.4 m; with an own altitude of 800 m the difference
    // is 114.4 m, positive because the target is higher.
    difference = targetMetres - (own ? own->altitude : derivedValues.indicatedAltitude);
    return true;
  }
  const Pressure_Data* pressure = suitablePressure();
  // A pressure that is not a number gets through suitablePressure but fails this comparison, so
  // such a reading ends in the sea-level conversion below.
  if (pressure && pressure->pressure > 0) {
    difference = targetMetres - calcAltitudeFromPressure(pressure->pressure, units::STANDARD_PRESSURE_HECTOPASCAL);
    return true;
  }
  difference = convertPressureAltitude2MSL(targetMetres, derivedValues.seaLevelPressure) - derivedValues.indicatedAltitude;
  return true;
}
