#ifndef VANTREL_TEST_TEXTINPUTHARNESS_H
#define VANTREL_TEST_TEXTINPUTHARNESS_H

// The widget harness with an application context around it: a bare Context that has the harness's
// drawer and font, resolves media in the source tree and offers an event hub. The hub is the
// device's event receiver, so events posted to the device pass its sub-receivers (as the
// program's event receiver does) before the GUI sees them, and it keeps what they let through.

#include "KeyRecorder.h"
#include "Context.h"
#include "guiUtilities.h"
#include "HomePaths.h"
#include "IEventHub.h"
#include "InputEvents.h"
#include "WidgetHarness.h"

#include <IGUIEditBox.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

class TestEventHub : public IEventHub, public irr::IEventReceiver {
 public:
  void addSubEventReceiver(irr::IEventReceiver* receiver) override { subReceivers.push_back(receiver); }
  void removeSubEventReceiver(irr::IEventReceiver* receiver) override {
    const auto it = std::find(subReceivers.begin(), subReceivers.end(), receiver);
    if (it != subReceivers.end()) subReceivers.erase(it);
  }
  bool isEventAvailable() override { return !queue.empty(); }
  irr::SEvent popEvent() override {
    const irr::SEvent event = queue.front();
    queue.pop_front();
    return event;
  }
  bool OnEvent(const irr::SEvent& event) override {
    for (irr::IEventReceiver* receiver : subReceivers) {
      if (receiver->OnEvent(event)) return true;
    }
    queue.push_back(event);
    return false;
  }
  // The GUI events of the given type that were queued, oldest first.
  std::vector<irr::SEvent::SGUIEvent> queuedGUIEvents(irr::gui::EGUI_EVENT_TYPE type) const {
    std::vector<irr::SEvent::SGUIEvent> found;
    for (const irr::SEvent& event : queue) {
      if (event.EventType == irr::EET_GUI_EVENT && event.GUIEvent.EventType == type) found.push_back(event.GUIEvent);
    }
    return found;
  }

  std::vector<irr::IEventReceiver*> subReceivers;
  std::deque<irr::SEvent> queue;
};

// Lets an input method see every event first, as the text input system does for its shown method.
class MethodReceiver : public irr::IEventReceiver {
 public:
  template <typename Method>
  explicit MethodReceiver(Method& inputMethod)
      : process([&inputMethod](const irr::SEvent& e) { return inputMethod.processEvent(e); }) {}
  bool OnEvent(const irr::SEvent& event) override { return !process(event); }

 private:
  std::function<bool(const irr::SEvent&)> process;
};

class AppHarness {
 public:
  AppHarness(WidgetHarness& widgets, int buttonWidth, int buttonHeight)
      : ui(widgets), paths(sourceDir()), context(widgets.device) {
    context.drawer = widgets.skins->drawer.get();
    context.font = widgets.font;
    context.pathResolver = &paths;
    context.recommendedButtonWidth = buttonWidth;
    context.recommendedButtonHeight = buttonHeight;
    context.eventHub = &hub;
    widgets.device->setEventReceiver(&hub);
  }
  ~AppHarness() { ui.device->setEventReceiver(nullptr); }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // Pointer input through the device, as the window system delivers it.
  void mouse(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x, irr::s32 y, bool leftHeld) {
    ui.device->postEventFromUser(mouseEvent(kind, x, y, leftHeld));
  }
  void press(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y, true); }
  void drag(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_MOUSE_MOVED, x, y, true); }
  void hover(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_MOUSE_MOVED, x, y, false); }
  void release(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_LMOUSE_LEFT_UP, x, y, false); }
  void tap(irr::s32 x, irr::s32 y) {
    press(x, y);
    release(x, y);
  }
  void tap(const irr::core::rect<irr::s32>& area) { tap(area.getCenter().X, area.getCenter().Y); }

  // A key typed on a physical keyboard.
  void key(irr::EKEY_CODE code, wchar_t character, bool control = false) {
    postKeyStroke(ui.device, code, character, control);
  }
  void type(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) key(codeOf(*c), *c);
  }
  static irr::EKEY_CODE codeOf(wchar_t c) {
    if (c >= L'0' && c <= L'9') return static_cast<irr::EKEY_CODE>(irr::KEY_KEY_0 + (c - L'0'));
    if (c >= L'a' && c <= L'z') return static_cast<irr::EKEY_CODE>(irr::KEY_KEY_A + (c - L'a'));
    if (c >= L'A' && c <= L'Z') return static_cast<irr::EKEY_CODE>(irr::KEY_KEY_A + (c - L'A'));
    if (c == L'.') return irr::KEY_PERIOD;
    if (c == L'-') return irr::KEY_MINUS;
    return irr::KEY_SPACE;
  }

  irr::gui::IGUIEditBox* addEditBox(irr::s32 id, const wchar_t* text, const irr::core::rect<irr::s32>& area,
                                    irr::gui::IGUIElement* parent = nullptr) {
    return ui.env->addEditBox(text, area, true, parent, id);
  }

  WidgetHarness& ui;
  HomePaths paths;
  TestEventHub hub;
  Context context;
};

// A NULL-device widget test with the application harness; buttons of the given recommended size.
class AppTest : public WidgetTest {
 protected:
  explicit AppTest(int buttonWidth = 160, int buttonHeight = 40, irr::u32 screenWidth = 1280,
                   irr::u32 screenHeight = 800)
      : WidgetTest(screenWidth, screenHeight), width(buttonWidth), height(buttonHeight) {}
  void SetUp() override {
    WidgetTest::SetUp();
    app = std::make_unique<AppHarness>(*ui, width, height);
  }
  void TearDown() override {
    app.reset();
    WidgetTest::TearDown();
  }

  std::unique_ptr<AppHarness> app;

 private:
  int width;
  int height;
};

#endif
