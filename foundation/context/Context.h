#ifndef VANTREL_CONTEXT_H
#define VANTREL_CONTEXT_H

#include "ICommonAppContext.h"
#include "StepPacer.h"
#include "launchProgram.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class IContextManagers;
class IPathResolver;
class IUserNotice;

// The application hub every component receives. This declaration and the services that need no
// manager sit low, so every library can use the context. The program's composition root creates
// every manager, owns it and sets the references below; the context owns none of them. Tests build
// a bare context and give it only the managers they need.
class Context : public ICommonAppContext {
 public:
  // A context with no managers: the device may be null. With a device, the screen size is taken
  // as seen and the screen-dependent values are computed from it.
  explicit Context(irr::IrrlichtDevice* device);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  EventReceiver* getEventReceiver() override { return eventReceiver; }
  Drawer2D* getDrawer() override { return drawer; }
  irr::IrrlichtDevice* getIrrlichtDevice() override { return device; }
  FlexibleFont* getFlexibleFont() override { return font; }
  int getRecommendedButtonWidth() override { return recommendedButtonWidth; }
  int getRecommendedButtonHeight() override { return recommendedButtonHeight; }
  // Relative paths are resolved by the path resolver (the system manager); without one they stay as given.
  std::string getPath(const std::string& relative) override;
  void setSoftInputVisibility(bool visible) override {}
  // Opens an http:// or https:// address with urlOpener in the background (through launcher);
  // other addresses are refused. When the opener cannot be started or fails within
  // urlOpenerWaitMs (no browser to open it with), the pilot is told so with the address.
  void gotoURL(const std::string& address) override;
  static constexpr unsigned urlOpenerWaitMs = 1000;

  void setShallExit(bool exit) { exitRequested = exit; }
  bool shallExit() const { return exitRequested; }

  // Results of the system step: what a loop around it learns about the screen.
  enum StepResult { NO_SCREEN_CHANGE = 0, SCREEN_CHANGED = 1, SCREEN_CHANGE_PENDING = 2 };
  // The shared system step of every modal loop: the managers' frame step (as a modal loop's), then
  // the rest of the step as the main loop has it below.
  int yieldAndUpdate();
  // The main loop's system step, whose pass steps the frame itself before its events: serves the
  // managers' workers, paces the caller to at least 36 ms per step, and applies a change of the
  // window size once the size has been still for 1 s and no dialog holds the resize lock.
  // SCREEN_CHANGED means every element built for the old size must be rebuilt.
  int yieldAfterFrameStep();
  // Functions called after every applied screen change, in ascending id order. Freed ids are
  // reused first, oldest freed first.
  int addResizeCallback(const std::function<void()>& callback);
  void removeResizeCallback(int id);
  // Dialogs that must not be rebuilt under them hold the lock; every grab is paired with one drop.
  void grabResizeLock() { ++resizeLock; }
  void dropResizeLock() { --resizeLock; }
  bool isResizeLocked() const { return resizeLock != 0; }
  // Button and box sizes from the screen area, and the orientation.
  void calculateScreenDependentParams();

  void OnMustFreeMemory();

  // What the program's managers do in the system step, on screen changes and on low memory.
  IContextManagers* managers = nullptr;
  IPathResolver* pathResolver = nullptr;
  // The current GUI font; set by whoever owns the fonts of the panels.
  FlexibleFont* font = nullptr;

  // Tells the pilot what the program could not do for them (no browser opened a page); without
  // one it is only logged.
  IUserNotice* notice = nullptr;
  // The program that opens web addresses, given the address as its one argument, and how it is
  // started and waited for (tests record instead of starting anything).
  std::string urlOpener = "xdg-open";
  static LaunchOutcome startUrlOpener(const std::vector<std::string>& arguments);
  std::function<LaunchOutcome(const std::vector<std::string>& arguments)> launcher = startUrlOpener;

  // The screen the sizes below were computed for, and its area in pixels.
  uint32_t layoutWidth = 0;
  uint32_t layoutHeight = 0;
  int32_t screenArea = 0;
  int recommendedButtonWidth = 0;
  int recommendedButtonHeight = 0;
  // The width of full-screen dialog elements (the progress page's Cancel button): the box width.
  int dialogWidth = 0;
  // Taller than wide; a square screen is landscape.
  bool portrait = false;

 private:
  void rememberScreenSize();
  bool screenSizeChanged();
  void applyScreenChange();

  bool exitRequested = false;

  // The time of the last system step.
  StepPacer pacer;
  uint32_t seenWidth = 0;
  uint32_t seenHeight = 0;
  double lastSizeChangeSecs = 0.0;
  bool screenChangePending = false;
  int32_t resizeLock = 0;
  std::map<int, std::function<void()>> resizeCallbacks;
  int nextCallbackId = 0;
  std::deque<int> freeCallbackIds;
};

#endif
