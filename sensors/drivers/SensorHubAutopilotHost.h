#ifndef VANTREL_SENSORHUBAUTOPILOTHOST_H
#define VANTREL_SENSORHUBAUTOPILOTHOST_H

#include "IAutopilotHost.h"

class IAutopilotSource;
class ISettingsFormRunner;

// The autopilot output of the sensors this folder builds, served by the sensor hub: its default
// sensors, the shared sentence settings and the flight plan's guidance the program gave the hub
// (without it there is nothing to steer to and the terrain is unknown). The settings form runs on
// the factory's form runner; without one (no screen) no form is offered.
class SensorHubAutopilotHost : public IAutopilotHost {
 public:
  explicit SensorHubAutopilotHost(IAutopilotSource* hub, ISettingsFormRunner* forms = nullptr)
      : hub(hub), forms(forms) {}

  ISensor* getDefaultSensor(ISensorData::Type type) override;
  bool getSteering(SteeringState& steering) override;
  std::string getTargetName() override;
  bool getTerrainElevation(double& metres) override;
  IniFile& getAutopilotConfig() override;
  void writeAutopilotConfig() override;
  bool openSettingsForm(const std::string& section, const std::wstring& descriptor, IniFile& settings,
                        std::function<void()> onConfirm, std::function<void()> onCancel) override;

 private:
  IAutopilotGuidance* guidance() const;

  IAutopilotSource* hub;
  ISettingsFormRunner* forms;
};

#endif
