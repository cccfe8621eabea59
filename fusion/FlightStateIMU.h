#ifndef VANTREL_FLIGHTSTATEIMU_H
#define VANTREL_FLIGHTSTATEIMU_H

#include "ACalibratedSensor.h"
#include "FlightStateIMUSettings.h"
#include "IFlightStateScreens.h"

#include <functional>
#include <memory>
#include <string>

class IActiveRadio;
class IAircraftManager;
class IFusionScreens;
class IPanelNotices;
class IPathResolver;
class IRadioManager;
class IWifiSensorUnitFactory;
class RotationEstimationRegistry;

// The sensor over the device's own sensors: it owns one attitude and heading fusion, built by the
// configuration mode (the internal fusion with or without AHRS and an external Bluetooth GPS, or
// the first-generation sensor unit), and hands its records to the sensor framework. Without a
// fusion its first Update shows a chooser. It asks once for a gyro-rate calibration. Its screens
// come from the program's GUI through IFlightStateScreens.
class FlightStateIMU : public ACalibratedSensor {
 public:
  using ConfigMode = FlightStateIMUSettings::ConfigMode;

  // What the sensor works with; the factory keeps them alive longer than its sensors. The hub's
  // radios and panels' notices and the Wi-Fi unit's factory may be null; the registry must be set.
  struct Services {
    IAutopilotHost* autopilot = nullptr;
    // Where the Wi-Fi unit's radios are announced while the sensor lives.
    IActiveRadio* activeRadio = nullptr;
    IPanelNotices* panels = nullptr;
    IFusionScreens* fusionScreens = nullptr;
    IFlightStateScreens* screens = nullptr;
    IWifiSensorUnitFactory* wifiUnits = nullptr;
    const RotationEstimationRegistry* registry = nullptr;
    const IPathResolver* paths = nullptr;
    std::string calibrationFile = "data/calibration.ini";
    // The aircraft profiles, made after the sensors (null while there are none): a fusion the
    // pilot picks in the chooser flies at the current aircraft's Vne where no speed is measured.
    std::function<IAircraftManager*()> aircraft;
  };

  // The factory names the sensor and its autopilot section.
  FlightStateIMU(ConfigMode mode, ISensorFactory* factory, const Services& services,
                 const FlightStateIMUSettings& settings, std::unique_ptr<IInstallationCalibration> calibration);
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
  // The tuning's fallback speed (m/s), which the constructor's fusion takes.
  double tunedFallbackSpeed() const;
  // What a fusion built from the chooser takes: the current aircraft's Vne, else the tuning's.
  double chooserFallbackSpeed() const;
  // The first-generation sensor unit's fusion and radios; false (told to the user) when it does not answer.
  bool connectWifiUnit(double fallbackSpeed);
  // The record of the type from one of the unit's radios, or null.
  ISensorData* radioData(ISensorData::Type type) const;
  void runChooser();
  // Starts the fusion of the chosen source; false (the chooser stays) when it cannot.
  bool takeSource(IFlightStateScreens::Source source);
  void showGyroPrompt();
  IPanelNotices* panels() const;

  ISensorFactory* factory;
  Services services;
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
