/*
 * Forwards each answer, with its question to tell which was asked.
 */
#include "NameEditCallback.h"

#include "LoadSaveSettingsDialog.h"

void NameEditCallback::OnResult(EditBoxDialog* question, const wchar_t* text, bool ok) {
  dialog->OnNameEntered(question, text, ok);
}
