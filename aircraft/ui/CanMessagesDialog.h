#ifndef VANTREL_CANMESSAGESDIALOG_H
#define VANTREL_CANMESSAGESDIALOG_H

#include <IGUIElement.h>

#include <memory>

class Aircraft;
class BeautifulListBox;
class Context;
class GUI;
class IModalForms;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The CAN messages of one profile by name (media/GUI/can.gui), with Delete, Edit and New, which
// open the message form; every change stays in the profile in memory until the set-up screen's OK.
// The edit runs from the drawing that follows the click, not inside the click's own handling. A
// full-screen element of the GUI root, hidden until activated. Main thread only.
class CanMessagesDialog : public irr::gui::IGUIElement {
 public:
  CanMessagesDialog(Context* context, IModalForms* forms);
  ~CanMessagesDialog() override;

  // Shows the profile's messages; without a profile nothing is shown.
  void activate(Aircraft* profile);
  // The list anew from the profile's messages in their order.
  void recalculateListBox();
  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

  BeautifulListBox* getMessageList() const { return messageList; }
  irr::gui::IGUIButton* getButton(const char* id) const;

 private:
  // The selected row's message name; empty when none is selected.
  std::string selectedName() const;
  void runForm(bool newMessage, const std::string& name);

  Context* context;
  IModalForms* forms;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> gui;
  BeautifulListBox* messageList = nullptr;
  Aircraft* aircraft = nullptr;
  bool editPending = false;
};

#endif
