#ifndef VANTREL_IAUTOPILOTSOURCE_H
#define VANTREL_IAUTOPILOTSOURCE_H

#include "ISensorData.h"

class IAutopilotGuidance;
class IniFile;
class ISensor;

// What the autopilot output of a sensor reads of the hub: the default sensors, the shared
// sentence settings (data/autopilotConfig.ini) and the flight plan's guidance the program gave it.
class IAutopilotSource {
 public:
  virtual ~IAutopilotSource() = default;
  virtual ISensor* getDefaultSensor(ISensorData::Type type) const = 0;
  virtual IniFile* getAutopilotConfig() = 0;
  // False when the settings could not be written: the user was told.
  virtual bool writeAutopilotConfig() = 0;
  // Null while the program has given none (no flight plan: nothing to steer to).
  virtual IAutopilotGuidance* getAutopilotGuidance() const = 0;
};

#endif
