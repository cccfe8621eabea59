#ifndef VANTREL_FLIGHTSTATEIMUFACTORY_H
#define VANTREL_FLIGHTSTATEIMUFACTORY_H

#include "FlightStateIMUSettings.h"
#include "ISensorFactory.h"
#include "ISettingsFormRunner.h"
#include "NoBluetoothAdapter.h"
#include "RotationEstimationRegistry.h"
#include "SensorDriverServices.h"
#include "SensorHubAutopilotHost.h"

#include <functional>
#include <memory>
#include <utility>

class Context;
class FlightStateIMUSetupScreen;
class FlightStateScreens;
class IAircraftManager;
class FusionScreens;
class IModalScreenHost;
class IPanelNotices;
class IWifiSensorUnitFactory;

// Makes the sensor over the device's own sensors (or an external GPS, or the first-generation
// sensor unit) from a sensor section, holds the thirteen estimator factories its fusion is built
// from, and owns its settings screen.
class FlightStateIMUFactory : public ISensorFactory {
 public:
  static const char* const name;

  // The screens need the context's engine device; the hub gives the panels' notices, the autopilot
  // settings, the radios' announcement and the calibration's instruments. wifiUnits makes the
  // first-generation sensor unit's clients (none: the unit never answers).
  FlightStateIMUFactory(Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost,
                        IWifiSensorUnitFactory* wifiUnits = nullptr);
  ~FlightStateIMUFactory() override;
  FlightStateIMUFactory(const FlightStateIMUFactory&) = delete;
  FlightStateIMUFactory& operator=(const FlightStateIMUFactory&) = delete;

  void OnScreenChanged() override;
  void loadSetupFromIni(IniFile* ini, const std::string& section) override { settings.load(*ini, section); }
  bool setup(IniFile* ini, const std::string& section) override;
  ISensor* Create() override;
  std::string getName() override { return name; }
  // Every record type but CAN and radar data.
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  // The types the sensor may be the default source of: GPS to turn rate, inside pressure and
  // temperature, raw, traffic and UAT uplink.
  bool isDataTypeSupported(ISensorData::Type type) override;

  int getRotationEstimationCount() const { return registry.getCount(); }
  IRotationEstimationFactory* getRotationEstimationFactory(int i) const { return registry.get(i); }
  const FlightStateIMUSettings& getSettings() const { return settings; }
  // The aircraft profiles the sensors it makes ask for the current aircraft (null while there are none).
  void setAircraftProfiles(std::function<IAircraftManager*()> profiles) { aircraft = std::move(profiles); }
  FlightStateIMUSetupScreen* getSetupScreen() const { return screen.get(); }

 private:
  IPanelNotices* getPanels() const { return hub.panels; }

  Context* context;
  SensorDriverServices hub;
  IModalScreenHost* screenHost;
  IWifiSensorUnitFactory* wifiUnits;
  // The autopilot settings form of the calibration screen; none without a screen.
  std::unique_ptr<ISettingsFormRunner> autopilotForms;
  SensorHubAutopilotHost autopilot;
  NoBluetoothAdapter bluetooth;
  RotationEstimationRegistry registry;
  FlightStateIMUSettings settings;
  std::function<IAircraftManager*()> aircraft;
  std::unique_ptr<FusionScreens> fusionScreens;
  std::unique_ptr<FlightStateScreens> flightStateScreens;
  std::unique_ptr<FlightStateIMUSetupScreen> screen;
};

#endif
