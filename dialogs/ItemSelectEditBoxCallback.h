#ifndef VANTREL_ITEMSELECTEDITBOXCALLBACK_H
#define VANTREL_ITEMSELECTEDITBOXCALLBACK_H

#include "IEditBoxDialogCallback.h"

class ItemSelectElement;

// Hands the name typed into an item chooser's new-folder dialog to the chooser.
class ItemSelectEditBoxCallback : public IEditBoxDialogCallback {
 public:
  explicit ItemSelectEditBoxCallback(ItemSelectElement* chooser) : chooser(chooser) {}
  void OnResult(EditBoxDialog* dialog, const wchar_t* text, bool ok) override;

 private:
  ItemSelectElement* chooser;
};

#endif
