#include "SettingsFormRunner.h"

#include "Context.h"
#include "IniEditor.h"
#include "SensorManager.h"
#include "runSettingsForm.h"

SettingsFormRunner::SettingsFormRunner(Context* context, IModalScreenHost* screenHost, SensorManager* hub)
    : context(context), screenHost(screenHost), hub(hub) {}

bool SettingsFormRunner::run(IniFile* ini, const std::string& section, const std::wstring& descriptor,
                             const char* helpPage, Company company) {
  if (context->getIrrlichtDevice() == nullptr) return false;
  IniEditor form(context, section, descriptor, helpPage);
  openForm = &form;
  form.edit(ini);
  IPanelNotices* panels = company != FORM_ALONE && hub ? hub->getServices().panels : nullptr;
  SensorManager* pollHub = company == WITH_PANELS_AND_SENSORS ? hub : nullptr;
  const bool confirmed = runSettingsForm(context, screenHost, panels, form, pollHub);
  openForm = nullptr;
  return confirmed;
}
