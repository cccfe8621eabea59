/*
 * Lists the CAN messages of one profile and turns button clicks into changes of that profile.
 * activate keeps a plain pointer to the profile, which the dialog does not own and which must stay
 * valid for as long as the dialog may use it. Delete and New act inside OnEvent, while Edit only
 * sets a flag that OnPostRender takes up. After each change the rows are rebuilt from the profile.
 */
#include "CanMessagesDialog.h"

#include "Aircraft.h"
#include "BeautifulListBox.h"
#include "Context.h"
#include "GUI.h"
#include "IManualView.h"
#include "IModalForms.h"
#include "Skin.h"
#include "aircraftForms.h"
#include "assetFiles.h"
#include "guiUtilities.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

core::rect<s32> wholeScreen(Context* context) {
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

// The constructor gives up its own reference at the end, so a dialog must be made with new and
// ended with remove(), not with delete.
CanMessagesDialog::CanMessagesDialog(Context* context, IModalForms* forms)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context->getIrrlichtDevice()->getGUIEnvironment(),
                       context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1, wholeScreen(context)),
      context(context), forms(forms) {
  IniFile layout;
  readIniWithAssetSupport(context->getIrrlichtDevice()->getFileSystem(), context->getPath("media/GUI/can.gui"), layout);
  const s32 w = AbsoluteRect.getWidth();
  const s32 h = AbsoluteRect.getHeight();
  // Leaves about one percent free on each side: on a screen of 1000 by 600 the area runs from 10
  // to 990 and from 6 to 594.
  window = addWindowForRatio(Environment, &layout, core::rect<s32>(w / 100, h / 100, 99 * w / 100, 99 * h / 100), false,
                             this, -1);
  window->setDraggable(false);
  window->setNotClipped(true);
  // The layout is placed in the window's own coordinates, so it starts at zero and takes the size
  // that the window really got.
  const core::dimension2di extent = window->getRelativePosition().getSize();
  gui = std::make_unique<GUI>(Environment, &layout, core::rect<s32>(0, 0, extent.Width, extent.Height), window, false);
  if (gui::IGUIButton* ok = getButton("ok"); ok && context->skin) ok->setID(context->skin->getButtonStyle("confirmation"));
  messageList = new BeautifulListBox(Environment, 2, 4, 10, 5, 0, window, gui->getSpecialRectangle("canmsglist"), -1,
                                     false);
  drop();  // the root holds it
}

CanMessagesDialog::~CanMessagesDialog() = default;

gui::IGUIButton* CanMessagesDialog::getButton(const char* id) const {
  // The cast is unchecked, so the id must name a button of the layout. A null element stays null.
  return static_cast<gui::IGUIButton*>(gui->getElement(id));
}

void CanMessagesDialog::activate(Aircraft* profile) {
  if (!profile) return;
  // Stored before the list is rebuilt, because recalculateListBox reads the messages through it.
  aircraft = profile;
  setVisible(true);
  bringToFrontRecursive(this);
  recalculateListBox();
}

void CanMessagesDialog::recalculateListBox() {
  messageList->clear();
  if (!aircraft) return;
  for (const CanMessage& message : aircraft->getCanMessages().getMessages()) messageList->addItem(message.wideName.c_str());
}

std::string CanMessagesDialog::selectedName() const {
  const s32 selected = messageList->getSelected();
  return selected < 0 ? std::string() : convertWStringToUtf8String(messageList->getListItem(static_cast<u32>(selected)));
}

// The dialog hides while the form is open and lists the messages anew after it.
void CanMessagesDialog::runForm(bool newMessage, const std::string& name) {
  // Both callers have tested aircraft, which is dereferenced below without another check.
  setVisible(false);
  if (newMessage) {
    editNewCanMessage(context, forms, *aircraft);
  } else {
    editCanMessage(context, forms, *aircraft, name);
  }
  setVisible(true);
  recalculateListBox();
}

bool CanMessagesDialog::OnEvent(const SEvent& event) {
  // The parent sees the event first, and if it consumes it, no button here acts. Handled clicks
  // still return false.
  if (Parent && Parent->OnEvent(event)) return true;
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED || !aircraft) return false;
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (caller == getButton("ok")) setVisible(false);
  if (caller == getButton("help")) {
    setVisible(false);
    if (forms && forms->getManualView()) {
      forms->getManualView()->gotoFile("AircraftData.hti");
      forms->setManualVisible();
    }
  }
  // Messages are removed by name, not by row, so without a selection there would be only an empty
  // name to pass on.
  if (caller == getButton("delete") && messageList->getSelected() >= 0) {
    aircraft->getCanMessages().remove(selectedName());
    recalculateListBox();
  }
  if (caller == getButton("edit")) editPending = true;
  if (caller == getButton("new")) runForm(true, "");
  return false;
}

void CanMessagesDialog::OnPostRender(u32 timeMs) {
  if (IsVisible) IGUIElement::OnPostRender(timeMs);
  if (!editPending) return;
  // Cleared before the form runs: if the GUI is drawn while the form is open, this method is
  // entered again and must not start a second one.
  editPending = false;
  if (aircraft && messageList->getSelected() >= 0) runForm(false, selectedName());
}
