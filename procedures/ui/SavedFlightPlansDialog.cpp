/*
 * Opens the named-settings dialog over the manager's stored plans and turns its closing report
 * into calls of that manager. The dialog pointer doubles as the mark that one is open: show() sets
 * it and OnResult() clears it before acting on the report, so that show() can open the next one.
 */
#include "SavedFlightPlansDialog.h"

#include "Context.h"
#include "LanguageManager.h"
#include "LoadSaveSettingsDialog.h"
#include "ProcedureManager.h"
#include "Skin.h"
#include "diagnostics.h"

namespace {

// The skin's extensions that draw the dialog's parts: the element, a row, its icon and the list.
constexpr irr::s32 PLANS_AGGREGATABLE_ID = 0;
constexpr irr::s32 PLANS_ROW_ID = 5;
constexpr irr::s32 PLANS_ICON_ID = 4;
constexpr irr::s32 PLANS_LIST_ID = 8;

}  // namespace

SavedFlightPlansDialog::SavedFlightPlansDialog(Context* context, ProcedureManager* plans)
    : context(context), plans(plans) {}

SavedFlightPlansDialog::~SavedFlightPlansDialog() {
  // Non-null only if no report has come; after a report the dialog sees to its own removal.
  if (dialog) dialog->remove();
}

void SavedFlightPlansDialog::show() {
  // Without a manager no dialog opens, which is why OnResult() may use plans unchecked.
  if (dialog || !plans) return;
  Skin* skin = context->skin;
  if (!skin || !skin->getIconSource()) {
    diag("The saved flight plans cannot be shown without the skin\n");
    return;
  }
  const std::string transferFile = context->getPath("Logs/fpl.ini");
  dialog = new LoadSaveSettingsDialog(this, context->getIrrlichtDevice(), context->getDrawer(),
                                      plans->getSavedFlightPlans(), L"Saved Flight Plans",
                                      LoadSaveSettingsDialog::CAN_OPEN_AND_SAVE, PLANS_AGGREGATABLE_ID, PLANS_ROW_ID,
                                      PLANS_ICON_ID, PLANS_LIST_ID, skin->getIconSource(), transferFile.c_str(), true,
                                      skin->getButtonStyle("binTransparent"), skin->getButtonStyle("renameTransparent"),
                                      L"FlightPlan", nullptr);
  dialog->setLanguage(lmgr ? lmgr->getPhrases() : nullptr);
}

void SavedFlightPlansDialog::OnResult(LoadSaveSettingsDialog*, IniFile*, Action action, const char* name,
                                      bool changed) {
  // The dialog removes itself after this report.
  dialog = nullptr;
  // Storing a plan changes the stored set, so it is written whatever changed says; the return
  // keeps it from being written twice. Loading alone writes nothing unless the pilot also changed
  // entries.
  if (action == SAVE && name) {
    plans->insertFlightPlan(name);
    plans->saveFlightPlans();
    return;
  }
  if (action == OPEN && name) plans->retrieveFlightPlan(name);
  if (changed) plans->saveFlightPlans();
}
