#ifndef VANTREL_SENSORAUTOPILOTSOURCE_H
#define VANTREL_SENSORAUTOPILOTSOURCE_H

#include "IAutopilotSource.h"
#include "IniFile.h"

#include <functional>
#include <string>

class ISensorList;
struct SensorHubServices;

// What the autopilot output of a sensor reads of the hub: its default sensors and the shared
// sentence settings, read from and written to one file (data/autopilotConfig.ini).
class SensorAutopilotSource final : public IAutopilotSource {
 public:
  // services: the hub's, which find the file; reportSaveFailure tells the user a text about a
  // failed write, or about a file that could not be read whole (kept aside: readKeepingDamage).
  SensorAutopilotSource(const SensorHubServices& services, const ISensorList& sensors,
                        std::function<void(const std::wstring&)> reportSaveFailure);

  ISensor* getDefaultSensor(ISensorData::Type type) const override;
  IniFile* getAutopilotConfig() override { return &autopilotConfig; }
  // False when the file could not be written: the user was told, and the settings in memory stay
  // as they are until the program ends.
  bool writeAutopilotConfig() override;
  // The flight plan's guidance the autopilot output steers by; the program gives it once the flight
  // plan exists and takes it back (null) before the plan goes.
  void setAutopilotGuidance(IAutopilotGuidance* given) { guidance = given; }
  IAutopilotGuidance* getAutopilotGuidance() const override { return guidance; }

 private:
  const SensorHubServices& services;
  const ISensorList& sensors;
  std::function<void(const std::wstring&)> reportSaveFailure;
  IniFile autopilotConfig;
  IAutopilotGuidance* guidance = nullptr;
};

#endif
