#ifndef VANTREL_TEST_LOGBOOKSCREENFIXTURE_H
#define VANTREL_TEST_LOGBOOKSCREENFIXTURE_H

// The logbook screen on a device with the program's skin, font and media, over a logbook of three
// flights in a temporary home.

#include "CMBox.h"
#include "Context.h"
#include "IPathResolver.h"
#include "LogbookElement.h"
#include "LogbookManager.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIStaticText.h>

#include <memory>
#include <string>

inline const char* const threeLoggedFlights =
    "\"Date\",\"Aircraft Model\",\"Registration\",\"Departure Place\",\"Departure Time\n(UTC)\",\"Arrival "
    "Place\",\"Arrival Time\n(UTC)\",\"Total Time\",\"Total Time\n(decimal)\",\"#Landings\",\"Remarks\"\r\n"
    "\"2024-03-07\",\"C172\",\"D-EXYZ\",\"EDXW\nWesterland\",\"09:10:00\",\"EDHK\nKiel\",\"10:25:00\",\"01:15:00\","
    "\"1.3\",\"1\",\"\"\r\n"
    "\"2024-03-07\",\"C172\",\"D-EXYZ\",\"EDHK\nKiel\",\"11:00:00\",\"EDXW\nWesterland\",\"12:30:00\",\"01:30:00\","
    "\"1.5\",\"2\",\"touch and go\"\r\n"
    "\"2024-03-09\",\"PA28\",\"D-EPIP\",\"EDXW\nWesterland\",\"23:30:00\",\"EDDH\nHamburg\",\"00:48:00\",\"01:18:00\","
    "\"1.3\",\"1\",\"night\"\r\n";

// The NULL device the screens' tests run on.
inline irr::IrrlichtDevice* logbookUiNullDevice() {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.WindowSize = irr::core::dimension2du(1200, 800);
  parameters.LoggingLevel = irr::ELL_NONE;
  return irr::createDeviceEx(parameters);
}

// A click of the button as the element holding it hears of it.
inline void clickFor(irr::gui::IGUIElement* receiver, irr::gui::IGUIElement* button) {
  irr::SEvent event;
  event.EventType = irr::EET_GUI_EVENT;
  event.GUIEvent.Caller = button;
  event.GUIEvent.Element = nullptr;
  event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  receiver->OnEvent(event);
}

// Media from the source tree, everything else in the temporary home.
class LogbookScreenPaths : public IPathResolver {
 public:
  explicit LogbookScreenPaths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return (path.rfind("media/", 0) == 0 ? sourceDir() : home) + "/" + path;
  }

 private:
  std::string home;
};

// The text of a box, empty without one.
inline std::wstring textOfBox(CMBox* box) {
  return box && box->getTextElement() ? box->getTextElement()->getText() : L"";
}

// A context with the program's skin, font and media over a temporary home with a logs folder.
class LogbookUiHome {
 public:
  explicit LogbookUiHome(irr::IrrlichtDevice* device) : device(device), ui(device, Skin::DARK), paths(tmp.path()) {
    tmp.write("Logs/.keep", "");
    context = ui.makeContext(&paths);
    context->calculateScreenDependentParams();
  }

  irr::IrrlichtDevice* device;
  TempDir tmp;
  WidgetHarness ui;
  LogbookScreenPaths paths;
  std::unique_ptr<Context> context;
};

class LogbookScreenFixture : public LogbookUiHome {
 public:
  explicit LogbookScreenFixture(irr::IrrlichtDevice* device) : LogbookUiHome(device) {
    tmp.write("data/logbook.csv", threeLoggedFlights);
    LogbookServices services;
    services.logbookPath = tmp.file("data/logbook.csv");
    services.settingsPath = tmp.file("data/logbookConfig.ini");
    logbook = std::make_unique<LogbookManager>(services);
  }

  // The screen as the menu opens it; the GUI root holds it.
  LogbookElement* open() {
    screen = new LogbookElement(context.get(), logbook.get(), [this](const std::string& page) { helpPages += page; });
    screen->drop();
    return screen;
  }

  void click(const char* id) { clickFor(screen, screen->getElement(id)); }

  // The text of the box the screen opened last.
  std::wstring boxText() const { return textOfBox(screen->getOpenBox()); }

  std::unique_ptr<LogbookManager> logbook;
  LogbookElement* screen = nullptr;
  std::string helpPages;
};

#endif
