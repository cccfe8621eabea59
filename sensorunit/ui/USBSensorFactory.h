#ifndef VANTREL_USBSENSORFACTORY_H
#define VANTREL_USBSENSORFACTORY_H

#include "ISensorFactory.h"
#include "ISensorFusion.h"
#include "ISettingsFormRunner.h"
#include "IUnitEndpointFactory.h"
#include "SensorHubAutopilotHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Context;
class IModalScreenHost;
class IPanelNotices;
class IRawSource;
class SensorManager;

// Makes the sensor of the second-generation sensor unit on USB. One setting: whether the unit's
// fusion takes its heading from the GPS ground track rather than the magnetometer.
class USBSensorFactory : public ISensorFactory {
 public:
  static const wchar_t* const setupDescriptor;
  // Makes the unit's fusion over its link.
  using FusionMaker = std::function<std::unique_ptr<ISensorFusion>(IRawSource* link, bool forceGroundtrack)>;

  // endpoints opens the unit's stream (its USB port in the program); forms may be null (no form).
  // Without a fusion maker the unit's own fusion is made, with its calibration in the data folder.
  // screens serves the calibration screen's loop and may be null.
  USBSensorFactory(Context* context, SensorManager* hub, IModalScreenHost* screens,
                   std::unique_ptr<ISettingsFormRunner> forms, std::unique_ptr<IUnitEndpointFactory> endpoints,
                   FusionMaker makeFusion = nullptr);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  bool setup(IniFile* ini, const std::string& section) override;
  ISensor* Create() override;
  std::string getName() override;
  // Every record type but radar data.
  std::vector<ISensorData::Type> getSupportedDataTypes() override;
  bool isDataTypeSupported(ISensorData::Type type) override;

  Context* getContext() const { return context; }
  SensorManager* getHub() const { return hub; }
  IModalScreenHost* getScreenHost() const { return screens; }
  IPanelNotices* getPanels() const;
  IAutopilotHost* getAutopilotHost() { return &autopilot; }
  IUnitEndpointFactory* getEndpoints() const { return endpoints.get(); }
  std::unique_ptr<ISensorFusion> makeFusion(IRawSource* link, bool forceGroundtrack) const {
    return fusionMaker(link, forceGroundtrack);
  }

 private:
  Context* context;
  SensorManager* hub;
  IModalScreenHost* screens;
  std::unique_ptr<ISettingsFormRunner> forms;
  std::unique_ptr<IUnitEndpointFactory> endpoints;
  FusionMaker fusionMaker;
  SensorHubAutopilotHost autopilot;
  bool forceGroundtrack = false;
};

#endif
