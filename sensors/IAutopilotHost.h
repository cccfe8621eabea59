#ifndef VANTREL_IAUTOPILOTHOST_H
#define VANTREL_IAUTOPILOTHOST_H

#include "IAutopilotGuidance.h"
#include "ISensorData.h"

#include <functional>
#include <string>

class IniFile;
class ISensor;

// What the autopilot output uses: the default sensors' records, the guidance of the active
// procedure and the terrain below the aircraft, which the sentences read, and the shared sentence
// settings with their form.
class IAutopilotHost : public IAutopilotGuidance {
 public:
  ~IAutopilotHost() override = default;
  // The sensor chosen for the type, or null.
  virtual ISensor* getDefaultSensor(ISensorData::Type type) = 0;
  // The settings of every sensor with autopilot output (data/autopilotConfig.ini), one section per
  // sensor kind.
  virtual IniFile& getAutopilotConfig() = 0;
  // Saves those settings.
  virtual void writeAutopilotConfig() = 0;
  // Shows the settings form of the setup descriptor over the section of `settings`; once the user
  // closes it, onConfirm runs after a confirmation and onCancel otherwise. False when the program
  // offers no form (no screen).
  virtual bool openSettingsForm(const std::string& section, const std::wstring& descriptor, IniFile& settings,
                                std::function<void()> onConfirm, std::function<void()> onCancel) = 0;
};

#endif
