#ifndef VANTREL_SETTINGSFORMRUNNER_H
#define VANTREL_SETTINGSFORMRUNNER_H

#include "ISettingsFormRunner.h"

class CommonIniEditor;
class Context;
class IModalScreenHost;
class IPanelNotices;

// The factories' settings forms on the engine's GUI: an IniEditor in the standard modal loop
// (runSettingsForm). `panels` are the hub's panels that take part; it may be null, as `screenHost`
// (tests). The sensors run on in the system step of every modal loop.
class SettingsFormRunner : public ISettingsFormRunner {
 public:
  SettingsFormRunner(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels);

  // False without an engine device: there is nothing to show the form on.
  bool run(IniFile* ini, const std::string& section, const std::wstring& descriptor, const char* helpPage,
           Company company) override;
  // The form while run runs, else null.
  CommonIniEditor* getOpenForm() const { return openForm; }

 private:
  Context* context;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  CommonIniEditor* openForm = nullptr;
};

#endif
