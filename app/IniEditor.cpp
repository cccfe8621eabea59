#include "IniEditor.h"

#include "Context.h"
#include "IPanelMessageControl.h"
#include "IniEditorCustomization.h"

#include <IrrlichtDevice.h>

IniEditor::IniEditor(Context* context, std::string section, const std::wstring& descriptor, const char* helpPage)
    : CommonIniEditor(context, std::move(section), descriptor, thisCustomization.init(context), helpPage),
      device(context->device),
      panelMessages(context->panelMessages) {}

IniEditor::IniEditor(Context* context, std::string section, int rowCount, std::string* keys, std::string* labels,
                     std::string* defaults, ValueType* types, const char* helpPage)
    : CommonIniEditor(context, std::move(section), rowCount, keys, labels, defaults, types,
                      thisCustomization.init(context), helpPage),
      device(context->device),
      panelMessages(context->panelMessages) {}

void IniEditor::edit(IniFile* file) {
  if (panelMessages) {
    savedMessageState = !panelMessages->areMessagesHidden();
    panelMessages->setMessagesHidden(true);
  }
  CommonIniEditor::edit(file);
}

// A device asked to close keeps the messages hidden: nothing is drawn any more.
void IniEditor::giveMessagesBack() {
  if (device->run() && panelMessages) panelMessages->setMessagesHidden(!savedMessageState);
}
