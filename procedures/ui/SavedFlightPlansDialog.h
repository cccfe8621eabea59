#ifndef VANTREL_SAVEDFLIGHTPLANSDIALOG_H
#define VANTREL_SAVEDFLIGHTPLANSDIALOG_H

#include "ILoadSaveSettingsCallback.h"

class Context;
class ProcedureManager;

// The flight plans the pilot stored, in the named-settings dialog the menu's "Saved Flight Plans"
// opens: the active plan is stored under a name, a stored plan is loaded as the active one (flown
// from its first procedure), and plans are renamed, moved, deleted, imported and exported through
// "Logs/fpl.ini". The stored plans are written whenever the dialog changed them; a failed write is
// told by the plans' manager. Main thread only.
class SavedFlightPlansDialog : public ILoadSaveSettingsCallback {
 public:
  SavedFlightPlansDialog(Context* context, ProcedureManager* plans);
  // A dialog still open goes without a report.
  ~SavedFlightPlansDialog() override;
  SavedFlightPlansDialog(const SavedFlightPlansDialog&) = delete;
  SavedFlightPlansDialog& operator=(const SavedFlightPlansDialog&) = delete;

  // Opens the dialog over the stored plans; nothing while it is open or without the skin it is drawn with.
  void show();
  // Null while closed.
  LoadSaveSettingsDialog* getDialog() const { return dialog; }

  void OnResult(LoadSaveSettingsDialog* closing, IniFile* entries, Action action, const char* name,
                bool changed) override;

 private:
  Context* context;
  ProcedureManager* plans;
  LoadSaveSettingsDialog* dialog = nullptr;
};

#endif
