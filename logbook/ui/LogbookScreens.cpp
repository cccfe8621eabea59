#include "LogbookScreens.h"

#include "LogbookElement.h"

LogbookScreens::LogbookScreens(Context* context, LogbookManager* logbook,
                               std::function<void(const std::string&)> showHelp)
    : context(context), logbook(logbook), showHelp(std::move(showHelp)) {}

LogbookScreens::~LogbookScreens() {
  if (!screen) return;
  screen->remove();
  screen->drop();
}

LogbookElement* LogbookScreens::getLogbookScreen() {
  if (screen && !screen->getParent()) {
    screen->drop();
    screen = nullptr;
  }
  return screen;
}

void LogbookScreens::showLogbook() {
  if (LogbookElement* open = getLogbookScreen()) {
    open->getParent()->bringToFront(open);
    return;
  }
  screen = new LogbookElement(context, logbook, showHelp);  // the GUI root holds it, and so do we
}

void LogbookScreens::processEvent(const irr::SEvent& event) {
  if (LogbookElement* open = getLogbookScreen()) open->processEvent(event);
}
