/*
 * Builds X-Plane sensors with a fixed port and buffer size, and tells which data types they
 * deliver. One static list drives both: Create hands it to the sensor, and the constructor turns
 * it into a table that isDataTypeSupported looks up. The form, the notice and the sender address
 * are left to the base class.
 */
#include "XPlaneSensorFactory.h"

#include "XPlaneSensor.h"

const char* const XPlaneSensorFactory::name = "XPlane Flight Simulator";

// A type added here also needs a take method in XPlaneSensor that writes its record; otherwise the
// type is announced but never filled.
const std::vector<ISensorData::Type> XPlaneSensorFactory::supportedTypes = {ISensorData::GPS,
                                                                            ISensorData::ATTITUDE,
                                                                            ISensorData::HEADING,
                                                                            ISensorData::ACCELERATION,
                                                                            ISensorData::POSITION,
                                                                            ISensorData::ALTITUDE,
                                                                            ISensorData::GROUND_SPEED,
                                                                            ISensorData::VERTICAL_SPEED,
                                                                            ISensorData::TURN_RATE,
                                                                            ISensorData::AIR_SPEED,
                                                                            ISensorData::OUTSIDE_PRESSURE,
                                                                            ISensorData::INSIDE_PRESSURE,
                                                                            ISensorData::INSIDE_TEMPERATURE,
                                                                            ISensorData::OUTSIDE_TEMPERATURE,
                                                                            ISensorData::TRAFFIC,
                                                                            ISensorData::LOCALIZER,
                                                                            ISensorData::GLIDESLOPE};

XPlaneSensorFactory::XPlaneSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                                                 std::unique_ptr<IUserNotice> notice)
    : ASimulatorSensorFactory(hub, std::move(forms), std::move(notice)) {
  // Saves isDataTypeSupported a search through the list.
  for (ISensorData::Type type : supportedTypes) supported[static_cast<size_t>(type)] = true;
}

ISensor* XPlaneSensorFactory::Create() {
  // The sensor gets a bare pointer to the notice, which the factory goes on owning, so the factory
  // has to outlive its sensors. takenPort is shared with the other sensors made here.
  return new XPlaneSensor(supportedTypes, hub, notice.get(), ISensor::GOOD, PORT, RECEIVE_BUFFER_SIZE,
                          getSenderAddress(), takenPort);
}

bool XPlaneSensorFactory::isDataTypeSupported(ISensorData::Type type) {
  // The range is tested first, so a value outside the enumeration yields false instead of an
  // access beyond the array.
  return type >= 0 && type < ISensorData::TYPE_COUNT && supported[static_cast<size_t>(type)];
}
