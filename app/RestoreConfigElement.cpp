/*
 * Builds a window from a layout file inside an element as large as the screen, and turns a button
 * click into one number for the callback. OnEvent offers each event to the parent first and then
 * tests it for a click, while OnPostRender watches the screen size and leaves the closing to the
 * next event. An answer and a size change both end in remove(), which leads to the destructor and
 * so to the closed callback.
 */
#include "RestoreConfigElement.h"

#include "Context.h"
#include "GUI.h"
#include "IniFile.h"
#include "assetFiles.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

core::rect<s32> screenArea(IrrlichtDevice* device) {
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

// The cast is unchecked: the id must name an element of that type. Null stays null.
template <typename Element>
Element* elementOf(const GUI& layout, const char* id) {
  return static_cast<Element*>(layout.getElement(id));
}

}  // namespace

RestoreConfigElement::RestoreConfigElement(Context* owner, bool afterUpdate, const std::function<void(int)>& answer)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, owner->device->getGUIEnvironment(),
                       owner->device->getGUIEnvironment()->getRootGUIElement(), -1, screenArea(owner->device)),
      context(owner),
      callback(answer) {
  const core::dimension2du size = context->device->getVideoDriver()->getScreenSize();
  screenWidth = size.Width;
  screenHeight = size.Height;
  IniFile file;
  readIniWithAssetSupport(context->device->getFileSystem(), context->getPath("media/GUI/restore.gui"), file);
  const s32 w = static_cast<s32>(screenWidth);
  const s32 h = static_cast<s32>(screenHeight);
  window = addWindowForRatio(Environment, &file, core::rect<s32>(w / 10, h / 10, 9 * w / 10, 9 * h / 10), true, this, -1);
  window->setDraggable(false);
  window->setNotClipped(true);
  const core::dimension2di extent = window->getRelativePosition().getSize();
  layout = std::make_unique<GUI>(Environment, &file, core::rect<s32>(0, 0, extent.Width, extent.Height), window, true);
  title = layout->getElement("ttitle");
  aircraftBox = elementOf<gui::IGUICheckBox>(*layout, "caircraft");
  panelBox = elementOf<gui::IGUICheckBox>(*layout, "cpanel");
  restoreButton = elementOf<gui::IGUIButton>(*layout, "brestore");
  remindButton = elementOf<gui::IGUIButton>(*layout, "bremind");
  cancelButton = elementOf<gui::IGUIButton>(*layout, "bcancel");
  Parent->addChild(this);
  // Gives up the creator's reference; the parent's then keeps the element alive, so remove()
  // destroys it unless someone holds a grab.
  drop();
  if (afterUpdate) {
    if (title) title->setText(L"Vantrel has been updated.\nDo you whish to restore the new default configuration?");
  } else if (remindButton) {
    remindButton->setVisible(false);
    // The window ends where the hidden button began: with the window's top at 60 and the button
    // 300 below that, the bottom moves to 360.
    core::rect<s32> area = window->getRelativePosition();
    area.LowerRightCorner.Y = area.UpperLeftCorner.Y + remindButton->getRelativePosition().UpperLeftCorner.Y;
    window->setRelativePosition(area);
  }
}

RestoreConfigElement::~RestoreConfigElement() {
  layout.reset();
  window->remove();
  // Comes last, so that whoever is told finds the window already gone.
  if (onClosed) onClosed();
}

void RestoreConfigElement::answer(int value) {
  if (callback) callback(value);
  remove();
}

bool RestoreConfigElement::answerClick(const SEvent& event) {
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return false;
  const gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (!caller) return false;
  if (caller == cancelButton) {
    answer(0);
  } else if (caller == remindButton) {
    answer(4);
  } else if (caller == restoreButton) {
    // Both boxes ticked give 3; none gives 0, the same as cancel.
    answer((aircraftBox && aircraftBox->isChecked() ? 1 : 0) + (panelBox && panelBox->isChecked() ? 2 : 0));
  } else {
    return false;
  }
  return true;
}

bool RestoreConfigElement::OnEvent(const SEvent& event) {
  // Answering removes this element from the tree; it must live until this call returns.
  grab();
  bool handled = Parent && Parent->OnEvent(event);
  bool removed = false;
  if (!handled) handled = removed = answerClick(event);
  // When answerClick returns true it has already removed the element; the flag keeps that from
  // happening twice.
  if (screenChanged && !removed && Parent) {
    remove();
    handled = true;
  }
  // May destroy this element, so only the local result is used afterwards.
  drop();
  return handled;
}

void RestoreConfigElement::OnPostRender(u32 timeMs) {
  gui::IGUIElement::OnPostRender(timeMs);
  const core::dimension2du size = context->device->getVideoDriver()->getScreenSize();
  // Only noted: removing the element here would change the parent's child list while the parent is
  // walking it.
  if (size.Width != screenWidth || size.Height != screenHeight) screenChanged = true;
}
