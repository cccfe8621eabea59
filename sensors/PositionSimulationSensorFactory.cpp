#include "PositionSimulationSensorFactory.h"

#include "PositionSimulationSensor.h"

#include <algorithm>

PositionSimulationSensorFactory::PositionSimulationSensorFactory(IPositionSimulationHost* host) : host(host) {
  // The types are those the sensor's null part serves; a sensor made without a host asks for nothing.
  PositionSimulationSensor probe(nullptr);
  supported = probe.getSupportedDataTypes();
}

ISensor* PositionSimulationSensorFactory::Create() { return new PositionSimulationSensor(host); }

bool PositionSimulationSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  return std::find(supported.begin(), supported.end(), type) != supported.end();
}
