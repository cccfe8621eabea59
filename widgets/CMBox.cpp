#include "CMBox.h"

#include "IrrCompat.h"
#include "MessageBoxGeometry.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

core::rect<s32> screenRect(const core::dimension2du& size) {
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

CMBox::CMBox(IrrlichtDevice* device, std::wstring text, f32 widthRatio, f32 heightRatio, const wchar_t* positiveText,
             const wchar_t* negativeText, s32 positiveId, s32 negativeId, bool modal,
             gui::EGUI_ALIGNMENT horizontalAlignment, gui::EGUI_ALIGNMENT verticalAlignment)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, device->getGUIEnvironment(),
                       device->getGUIEnvironment()->getRootGUIElement(), -1,
                       modal ? screenRect(device->getVideoDriver()->getScreenSize()) : core::rect<s32>(0, 0, 0, 0)),
      driver(device->getVideoDriver()),
      creationScreenSize(driver->getScreenSize()) {
  // The root holds the only reference.
  drop();
  gui::IGUISkin* skin = Environment->getSkin();
  const MessageBoxGeometry g =
      MessageBoxGeometry::compute(creationScreenSize, widthRatio, heightRatio, skin->getSize(gui::EGDS_TEXT_DISTANCE_X),
                                  skin->getFont(gui::EGDF_DEFAULT), text, positiveText, negativeText);

  window = Environment->addWindow(g.window, modal, L"", this, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  // A box that is not modal has no area of its own to clip the window with.
  window->setNotClipped(true);

  textElement = Environment->addStaticText(g.text.c_str(), g.textArea, false, true, window, -1, false);
  textElement->setTextAlignment(horizontalAlignment, verticalAlignment);
  // Already wrapped, to the box's own measure.
  textElement->setWordWrap(false);

  if (positiveText) {
    positiveButton = Environment->addButton(g.positiveButton, window, positiveId, g.positiveCaption.c_str());
    if (negativeText)
      negativeButton = Environment->addButton(g.negativeButton, window, negativeId, g.negativeCaption.c_str());
  }
  Environment->setFocus(positiveButton ? static_cast<gui::IGUIElement*>(positiveButton) : window);
  bringToFrontRecursive(window);
  closeOnScreenResize = true;
}

bool CMBox::OnEvent(const SEvent& event) {
  if (gui::IGUIElement::OnEvent(event)) {
    if (screenChanged) dismiss();
    return true;
  }
  // A box closed here is gone: nothing of it may be touched any more.
  if (handleOwnEvent(event)) return true;
  if (screenChanged) dismiss();
  return false;
}

bool CMBox::handleOwnEvent(const SEvent& event) {
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    if (positiveButton && event.GUIEvent.Caller == positiveButton) {
      OnPositive();
      return true;
    }
    if (negativeButton && event.GUIEvent.Caller == negativeButton) {
      OnNegative();
      return true;
    }
  }
  if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == irrcompat::KEY_BROWSER_BACK &&
      !event.KeyInput.PressedDown) {
    dismiss();
    return true;
  }
  return false;
}

void CMBox::dismiss() {
  if (negativeButton) {
    OnNegative();
  } else if (positiveButton) {
    OnPositive();
  } else {
    setVisible(false);
    remove();
  }
}

void CMBox::OnPositive() { close(gui::EGET_MESSAGEBOX_YES, positiveButton, positiveCallback); }

void CMBox::OnNegative() { close(gui::EGET_MESSAGEBOX_NO, negativeButton, negativeCallback); }

void CMBox::close(gui::EGUI_EVENT_TYPE answer, gui::IGUIButton* button, const std::function<void()>& callback) {
  setVisible(false);
  // Kept alive through the notification and the callback, whatever they do with the tree.
  grab();
  if (Parent) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = this;
    event.GUIEvent.Element = button;
    event.GUIEvent.EventType = answer;
    Parent->OnEvent(event);
  }
  // A copy: the callback may replace itself.
  const std::function<void()> run = callback;
  run();
  remove();
  drop();
}

void CMBox::OnPostRender(u32 timeMs) {
  if (isVisible()) gui::IGUIElement::OnPostRender(timeMs);
  const core::rect<s32>& screen = Environment->getRootGUIElement()->getAbsolutePosition();
  window->setRelativePosition(limitRect(window->getRelativePosition(), screen));
  if (closeOnScreenResize && driver->getScreenSize() != creationScreenSize) screenChanged = true;
}
