#ifndef VANTREL_SENSORHUBAUTOPILOTHOST_H
#define VANTREL_SENSORHUBAUTOPILOTHOST_H

#include "IAutopilotHost.h"

class IAutopilotSource;

// The autopilot output of the sensors this folder builds, served by the sensor hub: its default
// sensors and the shared sentence settings. The flight plan and the terrain belong to subsystems
// this build does not have yet: until they join here there is no procedure to steer to and the
// terrain below is unknown, so the steering sentences go out in their void forms. No settings form
// is offered from here.
class SensorHubAutopilotHost : public IAutopilotHost {
 public:
  explicit SensorHubAutopilotHost(IAutopilotSource* hub) : hub(hub) {}

  ISensor* getDefaultSensor(ISensorData::Type type) override;
  bool getSteering(SteeringState&) override { return false; }
  std::string getTargetName() override { return "---"; }
  bool getTerrainElevation(double&) override { return false; }
  IniFile& getAutopilotConfig() override;
  void writeAutopilotConfig() override;
  bool openSettingsForm(const std::string&, const std::wstring&, IniFile&, std::function<void()>,
                        std::function<void()>) override {
    return false;
  }

 private:
  IAutopilotSource* hub;
};

#endif
