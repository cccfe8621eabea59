#include "LogbookScreens.h"

#include "Context.h"
#include "LogbookElement.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// Drops an element the GUI root no longer holds (the root was cleared), and forgets it.
template <typename Element>
Element* stillShown(Element*& element) {
  if (element && !element->getParent()) {
    element->drop();
    element = nullptr;
  }
  return element;
}

template <typename Element>
void removeHeld(Element*& element) {
  if (!element) return;
  element->remove();
  element->drop();
  element = nullptr;
}

}  // namespace

LogbookScreens::LogbookScreens(Context* context, LogbookManager* logbook,
                               std::function<void(const std::string&)> showHelp, SyncServices userData)
    : context(context), logbook(logbook), showHelp(std::move(showHelp)), userData(std::move(userData)) {}

LogbookScreens::~LogbookScreens() {
  removeHeld(screen);
  removeHeld(userDataDialog);
}

LogbookElement* LogbookScreens::getLogbookScreen() { return stillShown(screen); }

SyncManager* LogbookScreens::getUserDataDialog() { return stillShown(userDataDialog); }

void LogbookScreens::showLogbook() {
  if (LogbookElement* open = getLogbookScreen()) {
    open->getParent()->bringToFront(open);
    return;
  }
  screen = new LogbookElement(context, logbook, showHelp);  // the GUI root holds it, and so do we
}

void LogbookScreens::toggleUserData() {
  SyncManager* dialog = getUserDataDialog();
  if (dialog && dialog->isVisible()) return dialog->setVisible(false);
  const irr::core::dimension2du screenSize = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  if (dialog && dialog->getRelativePosition().getSize() != irr::core::dimension2di(screenSize)) removeHeld(userDataDialog);
  if (!userDataDialog) userDataDialog = new SyncManager(context, userData);  // the GUI root holds it, and so do we
  userDataDialog->setVisible(true);
  userDataDialog->getParent()->bringToFront(userDataDialog);
}

void LogbookScreens::processEvent(const irr::SEvent& event) {
  // Escape closes the user-data dialog as its Cancel does, wherever the focus lies.
  const bool escape = event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.Key == irr::KEY_ESCAPE &&
                      !event.KeyInput.PressedDown;
  SyncManager* dialog = escape ? getUserDataDialog() : nullptr;
  if (dialog && dialog->isVisible()) return dialog->setVisible(false);
  if (LogbookElement* open = getLogbookScreen()) open->processEvent(event);
}
