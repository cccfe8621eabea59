/*
 * Forwards the answer to the chooser, cancelled ones too, because the chooser must release its
 * dialog either way.
 */
#include "ItemSelectEditBoxCallback.h"

#include "ItemSelectElement.h"

void ItemSelectEditBoxCallback::OnResult(EditBoxDialog* dialog, const wchar_t* text, bool ok) {
  chooser->OnNewFolderName(text, ok);
}
