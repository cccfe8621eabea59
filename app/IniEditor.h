#ifndef VANTREL_INIEDITOR_H
#define VANTREL_INIEDITOR_H

#include "CommonIniEditor.h"

class Context;
class IPanelMessageControl;
namespace irr {
class IrrlichtDevice;
}

// The settings form the program's components create: the common form with the application's
// look and manual, which keeps the panels' timed messages hidden while it is open.
class IniEditor : public CommonIniEditor {
 public:
  // helpPage: null for no Help button.
  IniEditor(Context* context, std::string section, const std::wstring& descriptor, const char* helpPage);
  // The rows from parallel arrays (allocated with new[]; the form takes all four).
  IniEditor(Context* context, std::string section, int rowCount, std::string* keys, std::string* labels,
            std::string* defaults, ValueType* types, const char* helpPage);

  void edit(IniFile* file) override;
  void OnCancel() override { giveMessagesBack(); }
  void OnSuccess() override { giveMessagesBack(); }

 private:
  void giveMessagesBack();

  irr::IrrlichtDevice* device;
  IPanelMessageControl* panelMessages;
  // The hiding flag as it was before edit, inverted.
  bool savedMessageState = true;
};

#endif
