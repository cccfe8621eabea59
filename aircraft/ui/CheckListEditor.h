#ifndef VANTREL_CHECKLISTEDITOR_H
#define VANTREL_CHECKLISTEDITOR_H

#include "ICheckListEditor.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <string>

class Context;
class IModalForms;
class IPageFrame;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The full-screen checklist editor: the list's name in one line and its items one per line. OK
// takes the name and every non-empty line as an item; Cancel keeps the list as it was; Help shows
// the manual's checklist page and comes back to what was typed. A change of the screen size closes
// it unconfirmed. Main thread only.
class CheckListEditor : public ICheckListEditor {
 public:
  // pages and forms are handed to the editor's dialog loop; each may be null.
  CheckListEditor(Context* context, IPageFrame* pages, IModalForms* forms);
  ~CheckListEditor() override;
  CheckListEditor(const CheckListEditor&) = delete;
  CheckListEditor& operator=(const CheckListEditor&) = delete;

  bool edit(CheckList& list) override;
  // The window anew for the screen's size and the language's texts.
  void OnScreenChanged();

  // The items box's text cut into items: every non-empty line.
  static std::vector<std::string> itemsOf(const std::wstring& text);
  static std::wstring textOf(const std::vector<std::string>& items);

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIEditBox* getNameBox() const { return nameBox; }
  irr::gui::IGUIEditBox* getItemsBox() const { return itemsBox; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }

 private:
  void build();
  void remove();
  int onGUIEvent(const irr::SEvent::SGUIEvent& event);

  Context* context;
  IPageFrame* pages;
  IModalForms* forms;
  irr::core::rect<int> screen;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIEditBox* nameBox = nullptr;
  irr::gui::IGUIEditBox* itemsBox = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
};

#endif
