/*
 * Builds, takes down and serves the clicks of a window that the menu's editing windows share.
 */
#include "AMenuEditWindow.h"

#include "CMBox.h"
#include "Context.h"
#include "guiUtilities.h"
#include "pendingBox.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

AMenuEditWindow::AMenuEditWindow(Context* context, const irr::core::rect<int>& area, const wchar_t* question)
    : context(context),
      window(addFramelessWindow(context->getIrrlichtDevice()->getGUIEnvironment(), area, WindowDragging::DRAGGABLE)),
      question(question) {
  window->setVisible(false);
}

AMenuEditWindow::~AMenuEditWindow() {
  if (removal) removal->remove();
  window->remove();
}

bool AMenuEditWindow::handleRemoveOrHelp(const irr::SEvent::SGUIEvent& event, const std::function<bool()>& showHelp,
                                         bool& result) {
  // help and remove stay null until a deriving class sets them, so a null event.Caller has to be
  // ruled out before this is called.
  if (event.Caller == help) {
    result = showHelp();
    return true;
  }
  if (event.Caller != remove) return false;
  // The click counts as handled even when there is nothing to remove; result is left as the caller
  // set it.
  if (hasRemovable()) removal = pendingbox::ask(context->getIrrlichtDevice(), question, L"Yes", L"No");
  return true;
}
