#include "instrumentValues.h"

#include "ISensor.h"
#include "Pressure_Data.h"
#include "SensorManager.h"
#include "mathUtils.h"

bool isValueCurrent(SensorManager* sensors, ISensorData::Type type, uint64_t nowMs) {
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  if (!sensor || !sensor->isDataTypeSupported(type) || !sensor->getData(type)) return false;
  if (sensor->getWarning(type) == ISensor::WRONG) return false;
  const uint32_t updated = sensor->lastTimeUpdated(type);
  return updated != 0 && TimeDiff(static_cast<uint32_t>(nowMs), updated) <= MAX_VALUE_AGE_MS;
}

bool isIndicatedAltitudeCurrent(SensorManager* sensors, uint64_t nowMs) {
  if (!sensors) return false;
  Pressure_Data* pressure = sensors->getMostSuitablePressureData();
  const bool fromPressure = pressure && sensors->getForceAltimeterFallback() && !sensors->getForceGNSSAltitude();
  return isValueCurrent(sensors, fromPressure ? pressure->getType() : ISensorData::ALTITUDE, nowMs);
}
