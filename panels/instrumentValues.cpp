#include "instrumentValues.h"

#include "ISensor.h"
#include "Pressure_Data.h"
#include "SensorManager.h"
#include "mathUtils.h"
#include "redrawRequest.h"

namespace {

int64_t currentForStatus(const FlightData::Status& status, uint64_t nowMs) {
  if (!status.supported || !status.present || status.warning == ISensor::WRONG) return -1;
  if (status.updatedMs == 0) return -1;
  return static_cast<int64_t>(MAX_VALUE_AGE_MS) - TimeDiff(static_cast<uint32_t>(nowMs), status.updatedMs);
}

// What the default sensor of the type says of it now.
FlightData::Status liveStatus(SensorManager* sensors, ISensorData::Type type) {
  FlightData::Status status;
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  if (!sensor) return status;
  status.present = sensor->getData(type) != nullptr;
  status.supported = sensor->isDataTypeSupported(type);
  status.warning = sensor->getWarning(type);
  status.updatedMs = sensor->lastTimeUpdated(type);
  return status;
}

bool showsValueOf(const FlightData::Status& status, uint64_t nowMs) {
  const int64_t remaining = currentForStatus(status, nowMs);
  if (remaining < 0) return false;
  requestRedrawAt(nowMs + static_cast<uint64_t>(remaining) + 1);
  return true;
}

}  // namespace

int64_t currentFor(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  return flight ? currentForStatus(flight->status(type), nowMs) : -1;
}

ISensorData::Type verticalSpeedSource(SensorManager* sensors) {
  Pressure_Data* pressure = sensors ? sensors->getMostSuitablePressureData() : nullptr;
  const bool fromPressure = pressure && sensors->isDerivingVerticalSpeedFromPressure() && pressure->pressure >= 0;
  return fromPressure ? pressure->getType() : ISensorData::VERTICAL_SPEED;
}

ISensorData::Type indicatedAltitudeSource(SensorManager* sensors) {
  Pressure_Data* pressure = sensors ? sensors->getMostSuitablePressureData() : nullptr;
  const bool fromPressure = pressure && sensors->getForceAltimeterFallback() && !sensors->getForceGNSSAltitude();
  return fromPressure ? pressure->getType() : ISensorData::ALTITUDE;
}

bool showsValue(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  return flight && showsValueOf(flight->status(type), nowMs);
}

bool showsValue(SensorManager* sensors, ISensorData::Type type, uint64_t nowMs) {
  return showsValueOf(liveStatus(sensors, type), nowMs);
}
