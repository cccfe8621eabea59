#ifndef VANTREL_LOGBOOKSCREENS_H
#define VANTREL_LOGBOOKSCREENS_H

#include "SyncManager.h"

#include <IEventReceiver.h>

#include <functional>
#include <string>

class Context;
class LogbookElement;
class LogbookManager;

// What the main menu opens of the logbook and the user data: the logbook screen, one at a time,
// brought to the front when it is open already, and the user-data dialog, shown and hidden in turn.
class LogbookScreens {
 public:
  // showHelp loads a help page into the manual and shows it; userData serves the user-data dialog.
  LogbookScreens(Context* context, LogbookManager* logbook, std::function<void(const std::string&)> showHelp,
                 SyncServices userData = {});
  ~LogbookScreens();
  LogbookScreens(const LogbookScreens&) = delete;
  LogbookScreens& operator=(const LogbookScreens&) = delete;

  void showLogbook();
  // Shows the user-data dialog in front when it is hidden, hides it when it is shown. One made for
  // another screen size is made anew.
  void toggleUserData();

  // Every event of the main loop, for the settings form the screen may have open.
  void processEvent(const irr::SEvent& event);
  // The screen while it is open, else null.
  LogbookElement* getLogbookScreen();
  // The user-data dialog once made, shown or hidden, else null.
  SyncManager* getUserDataDialog();

 private:
  Context* context;
  LogbookManager* logbook;
  std::function<void(const std::string&)> showHelp;
  SyncServices userData;
  // Held, so that they can be asked whether they are still on the screen.
  LogbookElement* screen = nullptr;
  SyncManager* userDataDialog = nullptr;
};

#endif
