/*
 * Shows a settings form that lives on the stack for one modal run and reports whether it was
 * confirmed.
 */
#include "SettingsFormRunner.h"

#include "Context.h"
#include "IniEditor.h"
#include "runSettingsForm.h"

SettingsFormRunner::SettingsFormRunner(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels)
    : context(context), screenHost(screenHost), panels(panels) {}

bool SettingsFormRunner::run(IniFile* ini, const std::string& section, const std::wstring& descriptor,
                             const char* helpPage, Company company) {
  if (context->getIrrlichtDevice() == nullptr) return false;
  IniEditor form(context, section, descriptor, helpPage);
  openForm = &form;
  form.edit(ini);
  // FORM_ALONE keeps the panels out of the loop; only WITH_PANELS_AND_SENSORS also sets the last
  // argument.
  IPanelNotices* formPanels = company != FORM_ALONE ? panels : nullptr;
  const bool confirmed = runSettingsForm(context, screenHost, formPanels, form, company == WITH_PANELS_AND_SENSORS);
  // Cleared before the form is destroyed on return.
  openForm = nullptr;
  return confirmed;
}
