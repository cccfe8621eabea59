#ifndef VANTREL_SETTINGSFORMRUNNER_H
#define VANTREL_SETTINGSFORMRUNNER_H

#include "ISettingsFormRunner.h"

class CommonIniEditor;
class Context;
class IModalScreenHost;
class SensorManager;

// The factories' settings forms on the engine's GUI: an IniEditor in the standard modal loop
// (runSettingsForm). The panels that take part are the hub's; `screenHost` may be null (tests).
class SettingsFormRunner : public ISettingsFormRunner {
 public:
  SettingsFormRunner(Context* context, IModalScreenHost* screenHost, SensorManager* hub);

  // False without an engine device: there is nothing to show the form on.
  bool run(IniFile* ini, const std::string& section, const std::wstring& descriptor, const char* helpPage,
           Company company) override;
  // The form while run runs, else null.
  CommonIniEditor* getOpenForm() const { return openForm; }

 private:
  Context* context;
  IModalScreenHost* screenHost;
  SensorManager* hub;
  CommonIniEditor* openForm = nullptr;
};

#endif
