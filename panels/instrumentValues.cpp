#include "instrumentValues.h"

#include "ISensor.h"
#include "Pressure_Data.h"
#include "SensorManager.h"
#include "mathUtils.h"
#include "redrawRequest.h"

int64_t currentFor(SensorManager* sensors, ISensorData::Type type, uint64_t nowMs) {
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  if (!sensor || !sensor->isDataTypeSupported(type) || !sensor->getData(type)) return -1;
  if (sensor->getWarning(type) == ISensor::WRONG) return -1;
  const uint32_t updated = sensor->lastTimeUpdated(type);
  if (updated == 0) return -1;
  return static_cast<int64_t>(MAX_VALUE_AGE_MS) - TimeDiff(static_cast<uint32_t>(nowMs), updated);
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

bool showsValue(SensorManager* sensors, ISensorData::Type type, uint64_t nowMs) {
  const int64_t remaining = currentFor(sensors, type, nowMs);
  if (remaining < 0) return false;
  requestRedrawAt(nowMs + static_cast<uint64_t>(remaining) + 1);
  return true;
}
