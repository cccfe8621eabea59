#ifndef VANTREL_TEST_AIRCRAFTSCREENFIXTURE_H
#define VANTREL_TEST_AIRCRAFTSCREENFIXTURE_H

// The profiles' screens on a device with the program's skin, font and media: a context with the
// event queue, a script for the modal loops, and a profiles file of three profiles.

#include "AircraftManager.h"
#include "Context.h"
#include "EventReceiver.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "panels/ScriptedSteps.h"
#include "widgets/WidgetHarness.h"

#include <memory>

inline const char* const threeProfiles =
    "aircraftCount = 3\ncurrentAircraft = 1\n\n"
    "[A0]\nName = Piper\nVno = 120\n"
    "[A1]\nName = Cessna\nListCount = 1\nL0.Name = Start\nL0 = Brakes|Fuel\n"
    "[A2]\nName = Cub\n";

class AircraftScreenFixture {
 public:
  explicit AircraftScreenFixture(irr::IrrlichtDevice* device) : device(device), ui(device, Skin::DARK), media(sourceDir()) {
    context = ui.makeContext(&media);
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    script.device = device;
    context->managers = &script;
    tmp.write("data/aircrafts.ini", threeProfiles);
    AircraftManagerServices services;
    services.path = tmp.file("data/aircrafts.ini");
    profiles = std::make_unique<AircraftManager>(services);
  }
  ~AircraftScreenFixture() {
    context->managers = nullptr;
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
  }
  AircraftScreenFixture(const AircraftScreenFixture&) = delete;
  AircraftScreenFixture& operator=(const AircraftScreenFixture&) = delete;

  // A click on the element as the GUI reports it.
  static irr::SEvent clicked(irr::gui::IGUIElement* element) {
    irr::SEvent event;
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = element;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    return event;
  }
  // The click queued for the program's loop.
  void click(irr::gui::IGUIElement* element) { receiver->OnEvent(clicked(element)); }

  irr::IrrlichtDevice* device;
  WidgetHarness ui;
  HomePaths media;
  TempDir tmp;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  ScriptedSteps script;
  std::unique_ptr<AircraftManager> profiles;
};

#endif
