#ifndef VANTREL_ICONTEXTMANAGERS_H
#define VANTREL_ICONTEXTMANAGERS_H

#include <string>

class IniFile;

// What the managers of the later subsystems do at the context's shared moments. The program
// implements it over the managers it created; a bare context has none, so its system step only
// paces and tracks the screen size.
class IContextManagers {
 public:
  virtual ~IContextManagers() = default;

  // Every system step, before its pacing: services collect their workers' results on the main
  // thread (usage tracker, cloud-service answers, hardware input, finished image loads, radar).
  virtual void serveStep() = 0;
  // What advances pass by pass whether or not a frame is drawn (the sensors, the flight plan,
  // terrain, weather, downloads, video): once in every pass of a modal loop, through its system step,
  // and at the start of every pass of the main loop, which steps it itself. mainLoop: the main
  // loop's pass.
  virtual void stepFrame(bool mainLoop) {}
  // An applied screen change, before the resize callbacks: the waiting notice and the skin.
  virtual void beginScreenChange() = 0;
  // After the resize callbacks: every manager that lays out for the screen rebuilds.
  virtual void finishScreenChange() = 0;
  // The platform asks the program to give memory back.
  virtual void freeMemory() = 0;
  // Every setting read anew from the configuration: units, the flight plan's reminder, the panels with the
  // main menu, the sensors (offering the ready-made set-ups first when asked) and the input.
  virtual void reloadAllSettings(IniFile* config, bool offerSensorProfiles) {}
  // A modal form opened over the screen, and closed again (each opening is paired with one
  // closing): what the program draws over the GUI keeps out of the form's way meanwhile.
  virtual void modalFormOpened() {}
  virtual void modalFormClosed() {}
  // Shows the manual's page (a file name such as "GeneralSetup.hti") and returns when the user
  // has left the manual.
  virtual void showManualPage(const std::string& page) {}
};

#endif
