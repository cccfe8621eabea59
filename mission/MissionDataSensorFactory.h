#ifndef VANTREL_MISSIONDATASENSORFACTORY_H
#define VANTREL_MISSIONDATASENSORFACTORY_H

#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "MissionDataSensor.h"

#include <memory>
#include <string>

// Makes mission computer sensors. Keys of a sensor section: "ipAddress" (the computer's address or
// host name; empty, or missing, searches the local network) and "requestUnicast" (a whole number
// other than 0 asks the computer to send its data to this device alone).
class MissionDataSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupDescriptor;

  // Without `forms` (no screen) there is no settings form.
  MissionDataSensorFactory(MissionDataServices services, MissionDataSensor::ControlScreenOpener openControlScreen,
                           std::unique_ptr<ISettingsFormRunner> forms);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  // The settings form over the section; true when the user confirmed it. False without a screen.
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupDescriptor; }
  ISensor* Create() override;
  std::string getName() override { return "MissionData"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return MissionDataSensor::supportedTypes(); }
  bool isDataTypeSupported(ISensorData::Type type) override { return MissionDataSensor::supports(type); }

  const std::string& getAddress() const { return ipAddress; }
  bool getRequestUnicast() const { return requestUnicast; }

 private:
  MissionDataServices services;
  MissionDataSensor::ControlScreenOpener openControlScreen;
  std::unique_ptr<ISettingsFormRunner> forms;
  std::string ipAddress;
  bool requestUnicast = false;
};

#endif
