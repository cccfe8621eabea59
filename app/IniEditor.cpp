/*
 * Extends the common settings form so that the context's managers are told when it opens and
 * closes, with shownOpen pairing the two calls.
 */
#include "IniEditor.h"

#include "Context.h"
#include "IContextManagers.h"
#include "IniEditorCustomization.h"

#include <IrrlichtDevice.h>

// init runs as a base-class argument, so the shared customization has its context before the
// common form is constructed.
IniEditor::IniEditor(Context* context, std::string section, const std::wstring& descriptor, const char* helpPage)
    : CommonIniEditor(context, std::move(section), descriptor, thisCustomization.init(context), helpPage),
      device(context->device),
      managers(context->managers) {}

IniEditor::IniEditor(Context* context, std::string section, int rowCount, std::string* keys, std::string* labels,
                     std::string* defaults, ValueType* types, const char* helpPage)
    : CommonIniEditor(context, std::move(section), rowCount, keys, labels, defaults, types,
                      thisCustomization.init(context), helpPage),
      device(context->device),
      managers(context->managers) {}

void IniEditor::edit(IniFile* file) {
  // A second edit while the form is open is not announced again.
  if (managers && !shownOpen) {
    managers->modalFormOpened();
    shownOpen = true;
  }
  CommonIniEditor::edit(file);
}

// A device asked to close is not told: nothing is drawn any more.
void IniEditor::giveMessagesBack() {
  if (!shownOpen) return;
  // Cleared before the managers are called, so a repeated cancel or success returns early.
  shownOpen = false;
  if (device->run()) managers->modalFormClosed();
}
