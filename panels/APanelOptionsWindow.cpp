/*
 * Builds a hidden options window from a layout file and turns clicks on its buttons into actions
 * for the panel that owns it. The constructor reads the layout, creates the window and then places
 * the layout's elements inside it; later calls find those elements by their layout ids. A click
 * travels through buttonClicked(), which deals with Cancel itself, reports the other common
 * buttons and offers the rest to the derived class. Nothing here stores an option.
 */
#include "APanelOptionsWindow.h"

#include "Context.h"
#include "EventReceiver.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

namespace {

// A layout can give the id to another kind of element, so the type is checked before the
// static_cast; a missing or different element becomes null.
irr::gui::IGUICheckBox* optionsCheckBox(irr::gui::IGUIElement* element) {
  return element && element->getType() == irr::gui::EGUIET_CHECK_BOX ? static_cast<irr::gui::IGUICheckBox*>(element)
                                                                       : nullptr;
}

}  // namespace

APanelOptionsWindow::APanelOptionsWindow(Context* ctx, const char* layoutPath, int width, int height) : context(ctx) {
  IniFile layoutFile;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(layoutPath), layoutFile);
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  window = addWindowForRatio(environment, &layoutFile, {0, 0, width, height}, false, nullptr, -1);
  window->getCloseButton()->setVisible(false);
  window->setDrawTitlebar(false);
  window->setDraggable(false);
  // The size is read back from the window, which may differ from the width and height asked for.
  // The elements' rectangle starts at 0, 0 because they are placed relative to the window.
  const irr::core::recti extent = window->getRelativePosition();
  layout = std::make_unique<GUI>(environment, &layoutFile, irr::core::recti(0, 0, extent.getWidth(), extent.getHeight()),
                                 window, true);
  if (context->skin) {
    // The ids choose the skin's look of the roles.
    const irr::s32 cancellation = context->skin->getButtonStyle("cancellation");
    const irr::s32 confirmation = context->skin->getButtonStyle("confirmation");
    // Only the numeric id changes. Clicks are matched by comparing element pointers, so OK and
    // "Apply to all" stay distinct although they share one id.
    if (irr::gui::IGUIElement* cancel = getElement("boptCancel")) cancel->setID(cancellation);
    if (irr::gui::IGUIElement* ok = getElement("boptOk")) ok->setID(confirmation);
    if (irr::gui::IGUIElement* all = getElement("bapplyall")) all->setID(confirmation);
  }
  window->setVisible(false);
}

// The layout was built inside the window, so it is released first, while its parent still exists.
APanelOptionsWindow::~APanelOptionsWindow() {
  layout.reset();
  window->remove();
}

irr::gui::IGUIElement* APanelOptionsWindow::getElement(const std::string& id) const { return layout->getElement(id); }

void APanelOptionsWindow::show() {
  window->setVisible(true);
  irr::gui::IGUIElement* cancel = getElement("boptCancel");
  if (context->eventReceiver && cancel && cancel->getType() == irr::gui::EGUIET_BUTTON) {
    context->eventReceiver->setBackButton(static_cast<irr::gui::IGUIButton*>(cancel));
  }
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
}

void APanelOptionsWindow::hide() { window->setVisible(false); }

bool APanelOptionsWindow::isVisible() const { return window->isVisible(); }

APanelOptionsWindow::Action APanelOptionsWindow::buttonClicked(const irr::gui::IGUIElement* caller) {
  // Must come first: getElement() gives null for a button the layout lacks, so a null caller would
  // match that button and could hide the window.
  if (!caller) return Action::NONE;
  if (caller == getElement("boptCancel")) {
    hide();
    return Action::HANDLED;
  }
  if (caller == getElement("boptHelp")) return Action::HELP;
  if (caller == getElement("boptOk")) return Action::STORE;
  if (caller == getElement("bapplyall")) return Action::STORE_FOR_ALL;
  return ownButtonClicked(caller) ? Action::HANDLED : Action::NONE;
}

bool APanelOptionsWindow::ticked(const char* id) const {
  const irr::gui::IGUICheckBox* box = optionsCheckBox(getElement(id));
  return box && box->isChecked();
}

void APanelOptionsWindow::tick(const char* id, bool on) const {
  if (irr::gui::IGUICheckBox* box = optionsCheckBox(getElement(id))) box->setChecked(on);
}
