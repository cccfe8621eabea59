#ifndef VANTREL_TEST_SCREENFAKES_H
#define VANTREL_TEST_SCREENFAKES_H

// An event queue whose entries are made when they are taken (so a test can select list rows just
// before its click arrives), and a shell whose system step counts its calls.

#include "FrameGate.h"
#include "IEventHub.h"
#include "IModalScreenHost.h"
#include "IPathResolver.h"

#include <string>

#include <IGUIElement.h>
#include <irrlicht.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

// A device of the engine's null driver of that screen size, without engine log lines.
inline irr::IrrlichtDevice* quietNullDevice(irr::u32 width, irr::u32 height) {
  irr::SIrrlichtCreationParameters p;
  p.DriverType = irr::video::EDT_NULL;
  p.WindowSize = irr::core::dimension2du(width, height);
  p.LoggingLevel = irr::ELL_NONE;
  return irr::createDeviceEx(p);
}

// The program's media from the source tree, every other file in the test's own folder.
class MediaAndDataPaths : public IPathResolver {
 public:
  MediaAndDataPaths(std::string media, std::string data) : media(std::move(media)), data(std::move(data)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? media : data) + "/" + path;
  }

 private:
  std::string media;
  std::string data;
};

class ScriptedEventHub : public IEventHub {
 public:
  void addSubEventReceiver(irr::IEventReceiver* receiver) override { receivers.push_back(receiver); }
  void removeSubEventReceiver(irr::IEventReceiver* receiver) override {
    const auto listed = std::find(receivers.begin(), receivers.end(), receiver);
    if (listed != receivers.end()) receivers.erase(listed);
  }
  // An input event as the program's receiver takes it: it asks for a frame and is offered to the
  // sub-receivers first, then, when none took it, to the engine's GUI.
  void post(irr::IrrlichtDevice* device, const irr::SEvent& event) {
    FrameGate::requestRedrawFor(event);
    for (irr::IEventReceiver* receiver : receivers)
      if (receiver->OnEvent(event)) return;
    device->getGUIEnvironment()->postEventFromUser(event);
  }
  bool isEventAvailable() override { return !script.empty(); }
  irr::SEvent popEvent() override {
    auto next = script.front();
    script.pop_front();
    return next();
  }

  // A GUI event of the element, made after `before` ran.
  void gui(irr::gui::EGUI_EVENT_TYPE type, std::function<irr::gui::IGUIElement*()> caller,
           std::function<void()> before = [] {}) {
    script.push_back([type, caller, before] {
      before();
      irr::SEvent event{};
      event.EventType = irr::EET_GUI_EVENT;
      event.GUIEvent.EventType = type;
      event.GUIEvent.Caller = caller();
      event.GUIEvent.Element = nullptr;
      return event;
    });
  }

  std::deque<std::function<irr::SEvent()>> script;
  std::vector<irr::IEventReceiver*> receivers;
};

class CountingScreenHost : public IModalScreenHost {
 public:
  // Ends any loop that runs longer than the test meant, by a pending screen change.
  StepResult yieldAndUpdate() override {
    ++steps;
    if (frameStep) frameStep();
    if (onStep) onStep(steps);
    return steps >= stepLimit ? SCREEN_CHANGE_PENDING : result;
  }
  void grabResizeLock() override { ++locks; }
  void dropResizeLock() override { --locks; }
  void setBackButton(irr::gui::IGUIButton* button) override { backButton = button; }
  void setMessageOverlayVisible(bool visible) override { overlayVisible = visible; }
  void renderInput() override {}
  bool isPortrait() override { return portrait; }
  void trackGUIElement(irr::gui::IGUIElement*, const std::string& name) override { tracked = name; }

  StepResult result = NOTHING_PENDING;
  int steps = 0;
  int stepLimit = 50;
  int locks = 0;
  bool portrait = false;
  bool overlayVisible = true;
  irr::gui::IGUIButton* backButton = nullptr;
  std::string tracked;
  std::function<void(int)> onStep;
  // What the program's system step advances under the screens (the sensor hub), as its root does.
  std::function<void()> frameStep;
};

#endif
