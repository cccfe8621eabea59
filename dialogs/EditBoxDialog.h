#ifndef VANTREL_EDITBOXDIALOG_H
#define VANTREL_EDITBOXDIALOG_H

#include <IGUIElement.h>
#include <SColor.h>

#include <functional>
#include <memory>
#include <string>

class GUI;
class IEditBoxDialogCallback;

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// Asks for one text: a title, an edit box and a confirm and a cancel button in a window built
// from a layout the program carries. It reports once, to a callback interface or a function, while
// still on screen, and then removes itself; the GUI root owns it from construction on. It runs no
// loop of its own: a modal window only keeps input from the elements behind it.
class EditBoxDialog : public irr::gui::IGUIElement {
 public:
  using ResultFunction = std::function<void(EditBoxDialog*, const wchar_t*, bool)>;

  // callback: never null, not owned. Null texts leave their element empty. passwordChar masks
  // every character when passwordBox is set. rect: the screen area the window is centred in, or
  // null for the upper middle of the screen.
  EditBoxDialog(IEditBoxDialogCallback* callback, irr::IrrlichtDevice* device, const wchar_t* title,
                const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text, bool modal, bool passwordBox,
                wchar_t passwordChar, irr::core::rect<irr::s32>* rect);
  // onResult: never empty; a copy is called.
  EditBoxDialog(const ResultFunction& onResult, irr::IrrlichtDevice* device, const wchar_t* title,
                const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text, bool modal, bool passwordBox,
                wchar_t passwordChar, irr::core::rect<irr::s32>* rect);
  ~EditBoxDialog() override;

  // A word-wrapping box heightFactor times as tall; the window grows downwards. Enter then breaks
  // lines instead of confirming. Called once, right after construction.
  void enableMultLineEditing(float heightFactor);

  bool OnEvent(const irr::SEvent& event) override;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIEditBox* getEditBox() const { return editBox; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }

 private:
  void build(const wchar_t* title, const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text,
             bool modal, bool passwordBox, wchar_t passwordChar, irr::core::rect<irr::s32>* rect);
  // Reports and removes the dialog, which is gone afterwards.
  void report(bool ok);

  irr::IrrlichtDevice* device;
  IEditBoxDialogCallback* callback = nullptr;
  ResultFunction resultFunction;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* titleText = nullptr;
  irr::gui::IGUIEditBox* editBox = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
};

// Shows a dialog in the default area and, in paced passes, draws a frame (cleared to background,
// the GUI, then eachFrame) whenever the screen changed, until it is answered. True and the text in result on confirm; false and result
// unchanged on cancel or when the device stops.
bool startEditBoxDialog(std::wstring& result, irr::video::SColor background, irr::IrrlichtDevice* device,
                        const wchar_t* title, const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text,
                        bool modal, bool passwordBox, wchar_t passwordChar, const std::function<void()>& eachFrame);

#endif
