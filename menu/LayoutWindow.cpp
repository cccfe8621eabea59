/*
 * Builds a window from an ini description and hands out its elements by id. The constructor
 * creates the window first, since GUI then places the elements inside it. The getters for one kind
 * of element go through find, which compares the type the element reports; that check is what
 * allows their static casts. Callers must expect null.
 */
#include "LayoutWindow.h"

#include "Context.h"
#include "GUI.h"
#include "IniFile.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

LayoutWindow::LayoutWindow(Context* context, const std::string& layout, const core::rect<int>& area,
                           Placement placement, bool keepAspect)
    : layoutName(layout) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(layout), description);
  // A description without EleCount counts as unread. This is only logged: the window is still
  // built, with whatever the description holds.
  if (description.get("", "EleCount").empty()) diag("Main menu: the layout %s could not be read\n", layout.c_str());
  if (placement == Placement::FitRatio) {
    window = addWindowForRatio(environment, &description, area, false, nullptr, -1);
    // The fitted window can be smaller than the area, so the size is taken from the window itself.
    const core::dimension2di size = window->getRelativePosition().getSize();
    gui = std::make_unique<GUI>(environment, &description, core::rect<int>(0, 0, size.Width, size.Height), window,
                                keepAspect);
  } else {
    window = addFramelessWindow(environment, area, WindowDragging::DRAGGABLE);
    const core::dimension2di size = area.getSize();
    gui = std::make_unique<GUI>(environment, &description,
                                core::rect<int>(10, 10, size.Width - 20, size.Height - 20), window, keepAspect);
  }
  window->setVisible(false);
}

LayoutWindow::~LayoutWindow() {
  // GUI goes first, while the window that holds its elements still exists.
  gui.reset();
  window->remove();
}

gui::IGUIElement* LayoutWindow::find(const std::string& id, gui::EGUI_ELEMENT_TYPE type) {
  gui::IGUIElement* element = gui->getElement(id);
  if (element && element->getType() == type) return element;
  // insert reports true only for an id not yet in the set, so the repeated lookups of
  // Menu::countCommand do not fill the log.
  if (told.insert(id).second) diag("Main menu: the layout %s has no element %s of the kind it needs\n", layoutName.c_str(), id.c_str());
  return nullptr;
}

gui::IGUIElement* LayoutWindow::element(const std::string& id) const { return gui->getElement(id); }

gui::IGUIButton* LayoutWindow::button(const std::string& id) {
  return static_cast<gui::IGUIButton*>(find(id, gui::EGUIET_BUTTON));
}
gui::IGUIStaticText* LayoutWindow::text(const std::string& id) {
  return static_cast<gui::IGUIStaticText*>(find(id, gui::EGUIET_STATIC_TEXT));
}
gui::IGUICheckBox* LayoutWindow::checkBox(const std::string& id) {
  return static_cast<gui::IGUICheckBox*>(find(id, gui::EGUIET_CHECK_BOX));
}
gui::IGUIListBox* LayoutWindow::listBox(const std::string& id) {
  return static_cast<gui::IGUIListBox*>(find(id, gui::EGUIET_LIST_BOX));
}
gui::IGUIEditBox* LayoutWindow::editBox(const std::string& id) {
  return static_cast<gui::IGUIEditBox*>(find(id, gui::EGUIET_EDIT_BOX));
}
