#include "MissionDataSensor.h"

#include "IMissionControlScreen.h"

#include <algorithm>

const std::vector<ISensorData::Type> MissionDataSensor::supportedTypes = {
    ISensorData::GPS,
    ISensorData::ATTITUDE,
    ISensorData::HEADING,
    ISensorData::ACCELERATION,
    ISensorData::POSITION,
    ISensorData::ALTITUDE,
    ISensorData::GROUND_SPEED,
    ISensorData::VERTICAL_SPEED,
    ISensorData::TURN_RATE,
    ISensorData::AIR_SPEED,
    ISensorData::INSIDE_PRESSURE,
    ISensorData::OUTSIDE_PRESSURE,
    ISensorData::INSIDE_TEMPERATURE,
    ISensorData::OUTSIDE_TEMPERATURE,
    ISensorData::TRAFFIC,
    ISensorData::LOCALIZER,
    ISensorData::GLIDESLOPE,
    ISensorData::ANGLE_OF_ATTACK,
    ISensorData::TRUE_AND_MAGNETIC_HEADING,
    ISensorData::RADAR_DATA};

bool MissionDataSensor::supports(ISensorData::Type type) {
  return std::find(supportedTypes.begin(), supportedTypes.end(), type) != supportedTypes.end();
}

MissionDataSensor::MissionDataSensor(MissionDataServices services, ControlScreenOpener openControlScreen_,
                                     const std::string& ipAddress, bool requestUnicast)
    : client(std::move(services), ipAddress, requestUnicast), openControlScreen(std::move(openControlScreen_)) {}

ISensor::WarningLevel MissionDataSensor::getWarning(ISensorData::Type type) {
  if (!client.isConnected()) return WRONG;
  return std::max(client.getRecords().getWarning(type), client.getOverallWarning());
}

bool MissionDataSensor::OnCalibrate() {
  if (IMissionControlScreen* open = client.getControlScreen()) {
    client.setControlScreen(nullptr);
    open->close();
    return true;
  }
  if (openControlScreen) client.setControlScreen(openControlScreen(client));
  return true;
}
