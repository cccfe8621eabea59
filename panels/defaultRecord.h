#ifndef VANTREL_DEFAULTRECORD_H
#define VANTREL_DEFAULTRECORD_H

#include "ISensor.h"
#include "SensorManager.h"

// The current record of the default sensor of the type, or null when there is no hub, no sensor
// or no record.
template <typename Record>
Record* defaultRecord(SensorManager* sensors, ISensorData::Type type) {
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  return sensor ? static_cast<Record*>(sensor->getData(type)) : nullptr;
}

// The same, only from a sensor that supports the type: the null sensor's placeholder records and
// those of a sensor that does not deliver the type count as no value.
template <typename Record>
Record* suppliedRecord(SensorManager* sensors, ISensorData::Type type) {
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  return sensor && sensor->isDataTypeSupported(type) ? static_cast<Record*>(sensor->getData(type)) : nullptr;
}

#endif
