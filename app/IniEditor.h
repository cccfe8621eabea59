#ifndef VANTREL_INIEDITOR_H
#define VANTREL_INIEDITOR_H

#include "CommonIniEditor.h"

class Context;
class IContextManagers;
namespace irr {
class IrrlichtDevice;
}

// The settings form the program's components create: the common form with the application's
// look and manual, which tells the context's managers while it is open.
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
  IContextManagers* managers;
  // Told as opened and not yet as closed.
  bool shownOpen = false;
};

#endif
