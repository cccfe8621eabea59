/*
 * Presents a MissionDataClient as a sensor: updates, records and warnings come from the client,
 * and the calibration button toggles the control screen. The client holds the pointer to the open
 * screen, and OnCalibrate decides by it whether to close or to open.
 */
#include "MissionDataSensor.h"

#include "IMissionControlScreen.h"
#include "RPCSensor.h"

#include <algorithm>

// The network sensor's flight data and traffic, and the radar targets.
const std::vector<ISensorData::Type>& MissionDataSensor::supportedTypes() {
  static const std::vector<ISensorData::Type> types = [] {
    std::vector<ISensorData::Type> list = RPCSensor::supTypes;
    list.push_back(ISensorData::RADAR_DATA);
    return list;
  }();
  return types;
}

bool MissionDataSensor::supports(ISensorData::Type type) {
  // Both iterators must come from one container, which holds because supportedTypes() returns the
  // same static list on each call.
  return std::find(supportedTypes().begin(), supportedTypes().end(), type) != supportedTypes().end();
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
    // Cleared before close(), which may delete the screen, so that the client is not left with a
    // dangling pointer.
    client.setControlScreen(nullptr);
    open->close();
    return true;
  }
  if (openControlScreen) client.setControlScreen(openControlScreen(client));
  return true;
}
