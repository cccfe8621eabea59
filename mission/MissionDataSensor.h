#ifndef VANTREL_MISSIONDATASENSOR_H
#define VANTREL_MISSIONDATASENSOR_H

#include "ISensor.h"
#include "MissionDataClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IMissionControlScreen;

// The mission computer as a sensor: its flight data, attitude and air data, and its radar
// obstacles. The calibration button ("Control") opens and closes the searchlight's control
// screen. Main thread only.
class MissionDataSensor : public ISensor {
 public:
  static const std::vector<ISensorData::Type>& supportedTypes();
  static bool supports(ISensorData::Type type);
  // Opens the control screen over the client; null without a screen.
  using ControlScreenOpener = std::function<IMissionControlScreen*(MissionDataClient&)>;

  // Starts searching or connecting at once.
  MissionDataSensor(MissionDataServices services, ControlScreenOpener openControlScreen, const std::string& ipAddress,
                    bool requestUnicast);

  std::string getName() override { return "MissionData"; }
  bool Update() override { return client.update(); }
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return client.getRecords().refreshedTime(type); }
  // Every type's record, also those never filled.
  ISensorData* getData(ISensorData::Type type) override { return client.getRecords().get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override { return supports(type); }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes(); }
  // WRONG without a connection; else the worse of the type's level and the computer's overall level.
  WarningLevel getWarning(ISensorData::Type type) override;
  // Opens the control screen, or closes the open one.
  bool OnCalibrate() override;
  std::wstring getCalibLabelOverride() override { return L"Control"; }
  bool isUsableForAutomaticLogging() override { return true; }
  // The client's sockets and connection are read in every pass.
  bool pollsForInput() override { return true; }

  MissionDataClient& getClient() { return client; }

 private:
  MissionDataClient client;
  ControlScreenOpener openControlScreen;
};

#endif
