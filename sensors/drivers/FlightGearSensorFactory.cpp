/*
 * Makes FlightGear sensors on the fixed port and answers which record types they deliver from the
 * sensor class's own static list, so no socket is opened just to ask.
 */
#include "FlightGearSensorFactory.h"

#include "FlightGearSensor.h"

#include <algorithm>

const char* const FlightGearSensorFactory::name = "FlightGear Flight Simulator";

FlightGearSensorFactory::FlightGearSensorFactory(const SensorDriverServices& hub,
                                                 std::unique_ptr<ISettingsFormRunner> forms,
                                                 std::unique_ptr<IUserNotice> notice)
    : ASimulatorSensorFactory(hub, std::move(forms), std::move(notice)) {}

ISensor* FlightGearSensorFactory::Create() {
  // The notice stays owned by this factory and is only lent to the sensor as a plain pointer.
  return new FlightGearSensor(hub, notice.get(), PORT, getSenderAddress(), takenPort);
}

std::vector<ISensorData::Type> FlightGearSensorFactory::getSupportedDataTypes() {
  return FlightGearSensor::supportedTypes;
}

bool FlightGearSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  const auto& types = FlightGearSensor::supportedTypes;
  return std::find(types.begin(), types.end(), type) != types.end();
}
