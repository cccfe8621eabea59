#ifndef VANTREL_FLIGHTSTATEIMU_H
#define VANTREL_FLIGHTSTATEIMU_H

#include "ASensorWithFullCalibration.h"
#include "FlightStateIMUSettings.h"

#include <memory>

class FlightStateIMUFactory;
class IPanelNotices;
class IRadioManager;

// The sensor over the device's own sensors: it owns one attitude and heading fusion, built by the
// configuration mode (the internal fusion with or without AHRS and an external Bluetooth GPS, or
// the first-generation sensor unit), and hands its records to the sensor framework. Without a
// fusion its first Update shows a chooser. It asks once for a gyro-rate calibration.
class FlightStateIMU : public ASensorWithFullCalibration {
 public:
  using ConfigMode = FlightStateIMUSettings::ConfigMode;

  FlightStateIMU(ConfigMode mode, FlightStateIMUFactory* factory, const FlightStateIMUSettings& settings);
  ~FlightStateIMU() override;
  FlightStateIMU(const FlightStateIMU&) = delete;
  FlightStateIMU& operator=(const FlightStateIMU&) = delete;

  std::string getName() override;
  bool Update() override;
  uint32_t lastTimeUpdated(ISensorData::Type) override { return 1; }
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  WarningLevel getWarning(ISensorData::Type type) override;
  void OnSetup() override { settingsOpen = true; }
  void OnSetupExit() override { settingsOpen = false; }
  std::wstring getSensorDetails() override;
  bool isUsableForAutomaticLogging() override { return true; }
  void OnShutdown() override;

  void handleAutopilotPackages() override;
  void readAutopilotConfig() override;
  std::wstring getSettingsGUICode() override;

  ConfigMode getConfigMode() const { return configMode; }
  ISensorFusion* getFusion() const { return fusion.get(); }
  bool isGyroPromptEnabled() const { return gyroPromptEnabled; }
  // The four lines of the chooser's availability test.
  static std::wstring availabilityText(bool gyro, bool acc, bool mag, bool gps, bool rawGyro);

 private:
  void buildInternalFusion(bool ahrs, bool askForGpsSource, bool externalDevice, double fallbackSpeed);
  // The first-generation sensor unit's fusion and radios; false (told to the user) when it does not answer.
  bool connectWifiUnit(double fallbackSpeed);
  // The record of the type from one of the unit's radios, or null.
  ISensorData* radioData(ISensorData::Type type) const;
  void runChooser();
  void showGyroPrompt();
  IPanelNotices* panels() const;

  FlightStateIMUFactory* factory;
  FlightStateIMUSettings tuning;
  bool gyroPromptEnabled = false;
  bool primary = false;
  bool gyroPromptShown = false;
  bool settingsOpen = false;
  ConfigMode configMode;
  std::unique_ptr<ISensorFusion> fusion;
  // The sensor unit's radios, the hub's active radio manager while they exist.
  std::unique_ptr<IRadioManager> radios;
};

#endif
