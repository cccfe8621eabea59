#ifndef VANTREL_CONTEXT_H
#define VANTREL_CONTEXT_H

#include "ICommonAppContext.h"
#include "launchProgram.h"

#include <functional>
#include <string>
#include <vector>

class HWInputManager;
class IChartElementFactory;
class IPanelMessageControl;
class PlatformServices;
class IPathResolver;
class SystemManager;

// The application hub every component receives. This declaration and the services that need no
// manager sit low, so every library can use the context; the full start-up that creates every
// manager (Context(device, argv0, fullStartUp)) belongs to the program. Tests build a bare context
// and give it only the managers they need.
class Context : public ICommonAppContext {
 public:
  // A context with no managers: the device may be null.
  explicit Context(irr::IrrlichtDevice* device);
  // The program's start-up: creates and wires every manager (defined by the program).
  Context(irr::IrrlichtDevice* device, const char* argv0, bool fullStartUp);
  // Runs the teardown steps in the order they were added.
  ~Context() override;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Whoever creates a manager also says how it goes at shut-down; steps run in the order added.
  void addTeardownStep(std::function<void()> step);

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
  // other addresses are refused.
  void gotoURL(const std::string& address) override;

  // The chart-element factories indexed by element type; whoever creates them owns them.
  const std::vector<IChartElementFactory*>& getChartElementFactories() const { return chartElementFactories; }

  void setShallExit(bool exit) { exitRequested = exit; }
  bool shallExit() const { return exitRequested; }

  SystemManager* systemManager = nullptr;
  IPathResolver* pathResolver = nullptr;
  // The current GUI font; set by whoever owns the fonts of the panels.
  FlexibleFont* font = nullptr;
  std::vector<IChartElementFactory*> chartElementFactories;
  // The panels' message area and manual as settings forms use them; null until the panels exist.
  IPanelMessageControl* panelMessages = nullptr;
  // Built-in device settings and the hardware input box; polled by the system step.
  HWInputManager* hwInputManager = nullptr;
  // Web map, desktop settings and update install.
  PlatformServices* platformServices = nullptr;

  // The program that opens web addresses, given the address as its one argument, and how programs
  // are started (tests record instead of starting anything).
  std::string urlOpener = "xdg-open";
  std::function<int(const std::vector<std::string>& arguments)> launcher = launchProgram;

  int recommendedButtonWidth = 0;
  int recommendedButtonHeight = 0;
  // The width of full-screen dialog elements (the progress page's Cancel button).
  int dialogWidth = 0;

 private:
  std::vector<std::function<void()>> teardownSteps;
  bool exitRequested = false;
};

#endif
