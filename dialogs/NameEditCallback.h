#ifndef VANTREL_NAMEEDITCALLBACK_H
#define VANTREL_NAMEEDITCALLBACK_H

#include "IEditBoxDialogCallback.h"

class LoadSaveSettingsDialog;

// Hands the answers of a named-settings dialog's name questions (rename, new folder) to it.
class NameEditCallback : public IEditBoxDialogCallback {
 public:
  explicit NameEditCallback(LoadSaveSettingsDialog* dialog) : dialog(dialog) {}
  void OnResult(EditBoxDialog* question, const wchar_t* text, bool ok) override;

 private:
  LoadSaveSettingsDialog* dialog;
};

#endif
