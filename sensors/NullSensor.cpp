/*
 * Fills one record per type from the factories at construction; later lookups hand out pointers
 * into that map, which keeps owning the records, so callers must not delete them.
 */
#include "NullSensor.h"

NullSensor::NullSensor(const SensorDataFactories& factories) {
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    records[type].reset(factories.createSensorData(type));
    supported.push_back(type);
  }
}

ISensorData* NullSensor::getData(ISensorData::Type type) {
  const auto entry = records.find(type);
  return entry != records.end() ? entry->second.get() : nullptr;
}

bool NullSensor::isDataTypeSupported(ISensorData::Type type) { return type >= 0 && type < ISensorData::TYPE_COUNT; }
