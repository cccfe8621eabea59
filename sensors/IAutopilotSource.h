#ifndef VANTREL_IAUTOPILOTSOURCE_H
#define VANTREL_IAUTOPILOTSOURCE_H

#include "ISensorData.h"

class IniFile;
class ISensor;

// What the autopilot output of a sensor reads of the hub: the default sensors and the shared
// sentence settings (data/autopilotConfig.ini).
class IAutopilotSource {
 public:
  virtual ~IAutopilotSource() = default;
  virtual ISensor* getDefaultSensor(ISensorData::Type type) const = 0;
  virtual IniFile* getAutopilotConfig() = 0;
  // False when the settings could not be written: the user was told.
  virtual bool writeAutopilotConfig() = 0;
};

#endif
