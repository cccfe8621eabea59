/*
 * Reads a layout description from a file, lets it fill a hidden window with elements, and hands
 * those out by id. The constructor goes from path to description to window to layout, as each step
 * needs the one before. A dialog is expected to ask provides() first, since element() and get()
 * may return null.
 */
#include "ProcedureLayoutWindow.h"

#include "Context.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

using namespace irr;

ProcedureLayoutWindow::ProcedureLayoutWindow(Context* context, const std::string& name,
                                             const core::rect<int>& screen)
    : context(context) {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  // The orientation is read only here, so after a turn of the screen the owner has to build a new
  // object.
  path = context->getPath("media/GUI/" + name + (context->portrait ? "_portrait.gui" : ".gui"));
  IniFile description;
  readIniWithAssetSupport(device->getFileSystem(), path, description);
  window = addFramelessWindow(environment, screen, WindowDragging::FIXED);
  window->setVisible(false);
  layout = std::make_unique<GUI>(environment, &description, screen, window, true);
}

ProcedureLayoutWindow::~ProcedureLayoutWindow() {
  // The elements sit in the window, so the layout goes first; left to the member's own destruction
  // it would outlive the window.
  layout.reset();
  window->remove();
}

bool ProcedureLayoutWindow::provides(std::initializer_list<const char*> ids) const {
  bool all = true;
  // No stop at the first gap, so one run logs each missing id.
  for (const char* id : ids) {
    if (element(id)) continue;
    diag("Layout %s has no element %s\n", path.c_str(), id);
    all = false;
  }
  return all;
}

gui::IGUIElement* ProcedureLayoutWindow::element(const std::string& id) const { return layout->getElement(id); }

core::rect<int> ProcedureLayoutWindow::special(const std::string& id) const { return layout->getSpecialRectangle(id); }

void ProcedureLayoutWindow::styleButton(const std::string& id, const char* style) const {
  gui::IGUIElement* button = element(id);
  if (button && context->skin) button->setID(context->skin->getButtonStyle(style));
}
