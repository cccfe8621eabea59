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

#endif
