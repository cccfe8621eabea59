/*
 * Passes the autopilot's requests on to the hub, and the settings form to the form runner.
 * Guidance is fetched from the hub at each call rather than stored; while it is null, getSteering
 * and getTerrainElevation return false with their output untouched and the target name is "---".
 * Neither hub nor forms is owned, so both must outlive this object.
 */
#include "SensorHubAutopilotHost.h"

#include "IAutopilotSource.h"
#include "ISettingsFormRunner.h"

ISensor* SensorHubAutopilotHost::getDefaultSensor(ISensorData::Type type) { return hub->getDefaultSensor(type); }

IAutopilotGuidance* SensorHubAutopilotHost::guidance() const { return hub->getAutopilotGuidance(); }

bool SensorHubAutopilotHost::getSteering(SteeringState& steering) {
  return guidance() && guidance()->getSteering(steering);
}

std::string SensorHubAutopilotHost::getTargetName() { return guidance() ? guidance()->getTargetName() : "---"; }

bool SensorHubAutopilotHost::getTerrainElevation(double& metres) {
  return guidance() && guidance()->getTerrainElevation(metres);
}

IniFile& SensorHubAutopilotHost::getAutopilotConfig() { return *hub->getAutopilotConfig(); }

void SensorHubAutopilotHost::writeAutopilotConfig() { hub->writeAutopilotConfig(); }

bool SensorHubAutopilotHost::openSettingsForm(const std::string& section, const std::wstring& descriptor,
                                              IniFile& settings, std::function<void()> onConfirm,
                                              std::function<void()> onCancel) {
  // False means that no form was offered and neither callback ran; true covers confirming and
  // cancelling alike, with the callback already finished.
  if (!forms) return false;
  // The panels go on beneath the form, as under the sensors' other settings forms.
  if (forms->run(&settings, section, descriptor, nullptr, ISettingsFormRunner::WITH_PANELS))
    onConfirm();
  else
    onCancel();
  return true;
}
