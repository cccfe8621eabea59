#ifndef VANTREL_USBSENSORFACTORY_H
#define VANTREL_USBSENSORFACTORY_H

#include "ICounterInputReader.h"
#include "ISensorFactory.h"
#include "ISensorFusion.h"
#include "ISettingsFormRunner.h"
#include "IUnitEndpointFactory.h"
#include "IUnitScreens.h"
#include "SensorDriverServices.h"
#include "SensorHubAutopilotHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Context;
class IPanelNotices;
class IRawSource;

// Makes the sensor of the second-generation sensor unit on USB. One setting: whether the unit's
// fusion takes its heading from the GPS ground track rather than the magnetometer.
class USBSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupDescriptor;
  // Makes the unit's fusion over its link.
  using FusionMaker = std::function<std::unique_ptr<ISensorFusion>(IRawSource* link, bool forceGroundtrack)>;

  // What the sensors it makes are given.
  struct Parts {
    // Opens the unit's stream (its USB port in the program).
    std::unique_ptr<IUnitEndpointFactory> endpoints;
    // The calibration screen and the terminal of the port behind the unit; null: neither.
    std::unique_ptr<IUnitScreens> screens;
    // The settings form; null: none.
    std::unique_ptr<ISettingsFormRunner> forms;
    // The aircraft's counter inputs, which the unit is told; null: it is told none.
    std::unique_ptr<ICounterInputReader> counterInputs;
    // Null: the unit's own fusion, with its calibration in the data folder.
    FusionMaker makeFusion;
  };

  // The hub's services: its panel notices, radios, air-quality setting and autopilot settings.
  USBSensorFactory(Context* context, const SensorDriverServices& hub, Parts parts);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  bool setup(IniFile* ini, const std::string& section) override;
  std::wstring settingsForm() const override { return setupDescriptor; }
  ISensor* Create() override;
  std::string getName() override;
  // Every record type but radar data.
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  bool isDataTypeSupported(ISensorData::Type type) override;

  const SensorDriverServices& getHub() const { return hub; }
  IUnitScreens* getScreens() const { return screens.get(); }
  // A new sensor's installation calibration; null without screens.
  std::unique_ptr<IInstallationCalibration> makeCalibration() const;
  ICounterInputReader* getCounterInputs() const { return counterInputs.get(); }
  IPanelNotices* getPanels() const { return hub.panels; }
  IAutopilotHost* getAutopilotHost() { return &autopilot; }
  IUnitEndpointFactory* getEndpoints() const { return endpoints.get(); }
  std::unique_ptr<ISensorFusion> makeFusion(IRawSource* link, bool forceGroundtrack) const {
    return fusionMaker(link, forceGroundtrack);
  }

 private:
  Context* context;
  SensorDriverServices hub;
  std::unique_ptr<IUnitScreens> screens;
  std::unique_ptr<ISettingsFormRunner> forms;
  std::unique_ptr<IUnitEndpointFactory> endpoints;
  std::unique_ptr<ICounterInputReader> counterInputs;
  FusionMaker fusionMaker;
  SensorHubAutopilotHost autopilot;
  bool forceGroundtrack = false;
};

#endif
