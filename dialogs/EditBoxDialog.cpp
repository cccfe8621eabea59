/*
 * Shows a small window with a title, a text box, Ok and Cancel, and reports the entered text once.
 * Both constructors go through build, which lays out the window and leaves the element to the GUI
 * root. OnEvent turns a button click or Enter into report, which calls the callback or the
 * function and then removes the dialog. startEditBoxDialog wraps this in a loop that blocks until
 * an answer is there or the device stops.
 */
#include "EditBoxDialog.h"

#include "GUI.h"
#include "IEditBoxDialogCallback.h"
#include "IModalContent.h"
#include "IniFile.h"
#include "LambdaEditBoxCallback.h"
#include "guiUtilities.h"
#include "runModal.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

// The rectangles are fractions of the window: in one 800 wide, the title runs from 50 to 750.
// build finds the elements by these ids and uses them without a null check, so an id has to change
// in both places, and EleCount has to match the sections.
const char* const layoutText =
    "EleCount = 4\n"
    "Ratio = 1.77778\n"
    "[E0]\nId = ttitle\nType = Text\nRect = 0.0625,0.0625,0.9375,0.3125\nText = Title\n"
    "HAlign = Center\nVAlign = Center\nVisibilityDomain = 0\n"
    "[E1]\nId = eedit\nType = EditBox\nRect = 0.0625,0.4375,0.9375,0.625\nText = \n"
    "HAlign = Left\nVAlign = Center\nEditType = STRING_EDIT\nDefault = \nVisibilityDomain = 0\n"
    "[E2]\nId = bok\nType = Button\nRect = 0.625,0.75,0.9375,0.9375\nText = Ok\n"
    "HAlign = Center\nVAlign = Center\nVisibilityDomain = 0\n"
    "[E3]\nId = bcancel\nType = Button\nRect = 0.0625,0.75,0.375,0.9375\nText = Cancel\n"
    "HAlign = Center\nVAlign = Center\nVisibilityDomain = 0\n";

core::rect<s32> screenRect(IrrlichtDevice* device) {
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

// A null text empties the element, so the words in the layout, such as Title or Ok, do not show
// through when the caller gives none.
void setTextIfGiven(gui::IGUIElement* element, const wchar_t* text) {
  if (element) element->setText(text ? text : L"");
}

s32 roundHalfAway(float value) {
  return value < 0.0f ? -static_cast<s32>(0.5f - value) : static_cast<s32>(value + 0.5f);
}

}  // namespace

EditBoxDialog::EditBoxDialog(IEditBoxDialogCallback* resultCallback, IrrlichtDevice* engineDevice,
                             const wchar_t* title, const wchar_t* okText, const wchar_t* cancelText,
                             const wchar_t* text, bool modal, bool passwordBox, wchar_t passwordChar,
                             core::rect<s32>* rect)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, engineDevice->getGUIEnvironment(),
                       engineDevice->getGUIEnvironment()->getRootGUIElement(), -1, screenRect(engineDevice)),
      device(engineDevice),
      callback(resultCallback) {
  build(title, okText, cancelText, text, modal, passwordBox, passwordChar, rect);
}

EditBoxDialog::EditBoxDialog(const ResultFunction& onResult, IrrlichtDevice* engineDevice, const wchar_t* title,
                             const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text, bool modal,
                             bool passwordBox, wchar_t passwordChar, core::rect<s32>* rect)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, engineDevice->getGUIEnvironment(),
                       engineDevice->getGUIEnvironment()->getRootGUIElement(), -1, screenRect(engineDevice)),
      device(engineDevice),
      resultFunction(onResult) {
  build(title, okText, cancelText, text, modal, passwordBox, passwordChar, rect);
}

EditBoxDialog::~EditBoxDialog() = default;

void EditBoxDialog::build(const wchar_t* title, const wchar_t* okText, const wchar_t* cancelText,
                          const wchar_t* text, bool modal, bool passwordBox, wchar_t passwordChar,
                          core::rect<s32>* rect) {
  IniFile layoutFile;
  layoutFile.setFromString(layoutText);
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  // Without a given rectangle the window takes the middle half of the width and the upper part of
  // the screen: at 1280 x 720 it is offered 320,36 to 960,360.
  const core::rect<s32> area =
      rect ? *rect
           : core::rect<s32>(static_cast<s32>(size.Width / 4), static_cast<s32>(size.Height / 20),
                             static_cast<s32>(3 * size.Width / 4), static_cast<s32>(size.Height / 2));
  window = addWindowForRatio(Environment, &layoutFile, area, modal, this, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(false);
  window->setNotClipped(true);
  const core::dimension2di windowSize = window->getRelativePosition().getSize();
  // The layout is placed inside the window, so its rectangle starts at 0,0 and takes only the size
  // the window really got.
  layout = std::make_unique<GUI>(Environment, &layoutFile, core::rect<s32>(0, 0, windowSize.Width, windowSize.Height),
                                 window, true);
  titleText = layout->getElement("ttitle");
  editBox = static_cast<gui::IGUIEditBox*>(layout->getElement("eedit"));
  okButton = static_cast<gui::IGUIButton*>(layout->getElement("bok"));
  cancelButton = static_cast<gui::IGUIButton*>(layout->getElement("bcancel"));
  setTextIfGiven(titleText, title);
  setTextIfGiven(editBox, text);
  if (passwordBox) editBox->setPasswordBox(true, passwordChar);
  setTextIfGiven(okButton, okText);
  setTextIfGiven(cancelButton, cancelText);
  Environment->setFocus(editBox);
  // Moves the cursor behind the preset text, so that typing continues it.
  sendKeyStroke(editBox, KEY_END);
  // The GUI root holds the only reference.
  drop();
}

// Makes the box heightFactor times as high and moves what lies below it by the same amount. A box
// of 100 with factor 3 gives 200 more: window and box grow at the bottom, the buttons move down
// whole. It also stops Enter from confirming, as OnEvent checks for a multi-line box.
void EditBoxDialog::enableMultLineEditing(float heightFactor) {
  editBox->setMultiLine(true);
  editBox->setWordWrap(true);
  const core::rect<s32> boxRect = editBox->getRelativePosition();
  const double extra = static_cast<double>(boxRect.getHeight()) * (static_cast<double>(heightFactor) - 1.0);
  const s32 e = roundHalfAway(static_cast<float>(extra));
  const auto grow = [e](gui::IGUIElement* element, bool moveTop) {
    core::rect<s32> r = element->getRelativePosition();
    if (moveTop) r.UpperLeftCorner.Y += e;
    r.LowerRightCorner.Y += e;
    element->setRelativePosition(r);
  };
  grow(window, false);
  grow(editBox, false);
  grow(okButton, true);
  grow(cancelButton, true);
}

void EditBoxDialog::report(bool ok) {
  // Kept alive through the callback, which may build further dialogs.
  grab();
  // A copy of the text, so the pointer given to the callback stays valid whatever happens to the
  // edit box meanwhile.
  const std::wstring text = editBox->getText();
  if (callback) {
    callback->OnResult(this, text.c_str(), ok);
  } else {
    resultFunction(this, text.c_str(), ok);
  }
  // Gives up the root's reference; the drop after it releases the one taken above and may delete
  // the dialog. Nothing may use a member after that, here or in OnEvent.
  remove();
  drop();
}

bool EditBoxDialog::OnEvent(const SEvent& event) {
  // The parent sees every event first, and what it consumes does not reach the dialog.
  if (Parent && Parent->OnEvent(event)) return true;
  if (event.EventType != EET_GUI_EVENT) return false;
  const gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED && (caller == okButton || caller == cancelButton)) {
    report(caller == okButton);
    return true;
  }
  if (event.GUIEvent.EventType == gui::EGET_EDITBOX_ENTER && caller == editBox && !editBox->isMultiLineEnabled()) {
    // Asked before report, because afterwards the dialog may be gone and Parent with it.
    const bool answer = Parent ? Parent->OnEvent(event) : false;
    report(true);
    return answer;
  }
  return false;
}

namespace {

// The wait for the edit box dialog's answer: the GUI and the caller's drawing in every frame.
class EditBoxDialogScreen : public IModalContent {
 public:
  // Keeps references, not copies: the flag must be the one the callback sets, and both it and the
  // function have to outlive the screen.
  EditBoxDialogScreen(gui::IGUIEnvironment* environment, const bool& answered, const std::function<void()>& eachFrame)
      : environment(environment), answered(answered), eachFrame(eachFrame) {}
  void processEvent(const SEvent&) override {}
  bool isDone() const override { return answered; }
  void onScreenChange(bool) override {}
  void draw() override {
    environment->drawAll();
    eachFrame();
  }

 private:
  gui::IGUIEnvironment* environment;
  const bool& answered;
  const std::function<void()>& eachFrame;
};

}  // namespace

// Returns true only after Ok. On Cancel, or when the device stops first, it returns false and
// leaves result as it was.
bool startEditBoxDialog(std::wstring& result, video::SColor background, IrrlichtDevice* device,
                        const wchar_t* title, const wchar_t* okText, const wchar_t* cancelText, const wchar_t* text,
                        bool modal, bool passwordBox, wchar_t passwordChar, const std::function<void()>& eachFrame) {
  bool done = false;
  bool confirmed = false;
  LambdaEditBoxCallback callback([&](EditBoxDialog*, const wchar_t* entered, bool ok) {
    done = true;
    confirmed = ok;
    // Has to copy, since entered points into a string that lives only as long as report.
    if (ok) result = entered;
  });
  auto* dialog =
      new EditBoxDialog(&callback, device, title, okText, cancelText, text, modal, passwordBox, passwordChar, nullptr);
  EditBoxDialogScreen screen(device->getGUIEnvironment(), done, eachFrame);
  // The dialog reports through its callback; the loop takes no events and runs no system step.
  ModalLoop loop;
  loop.device = device;
  loop.clear = background;
  runModal(loop, screen);
  // Unanswered when the device stopped: the dialog must not outlive the callback it reports to.
  if (!done) dialog->remove();
  return confirmed;
}
