#ifndef VANTREL_LOGBOOKSCREENS_H
#define VANTREL_LOGBOOKSCREENS_H

#include <IEventReceiver.h>

#include <functional>
#include <string>

class Context;
class LogbookElement;
class LogbookManager;

// What the main menu opens of the logbook: the logbook screen, one at a time, brought to the front
// when it is open already.
class LogbookScreens {
 public:
  // showHelp loads a help page into the manual and shows it.
  LogbookScreens(Context* context, LogbookManager* logbook, std::function<void(const std::string&)> showHelp);
  ~LogbookScreens();
  LogbookScreens(const LogbookScreens&) = delete;
  LogbookScreens& operator=(const LogbookScreens&) = delete;

  void showLogbook();

  // Every event of the main loop, for the settings form the screen may have open.
  void processEvent(const irr::SEvent& event);
  // The screen while it is open, else null.
  LogbookElement* getLogbookScreen();

 private:
  Context* context;
  LogbookManager* logbook;
  std::function<void(const std::string&)> showHelp;
  // Held, so that it can be asked whether it is still on the screen.
  LogbookElement* screen = nullptr;
};

#endif
