/*
 * Feeds hand-made engine events into an EventReceiver and checks what it returns, what it queues
 * and what state it keeps. The helpers build key, mouse and user events, and the fixture supplies
 * a NULL-driver device, a Context and a receiver with room for 200 events. A true return means the
 * event was consumed, which does not by itself say whether it was queued: a mouse event consumed
 * over a message stays queued, while an event eaten by a sub-receiver does not. Many tests
 * therefore check the return value and the queue separately.
 */
#include "Context.h"
#include "EventReceiver.h"
#include "IContextManagers.h"
#include "IrrCompat.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <memory>

using namespace irr;

namespace {

// A plain local SEvent starts with indeterminate contents, so the fields a receiver may read are
// written one by one.
SEvent keyEvent(EKEY_CODE key, bool pressed) {
  SEvent event;
  event.EventType = EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = key;
  event.KeyInput.PressedDown = pressed;
  event.KeyInput.Char = 0;
  event.KeyInput.Shift = false;
  event.KeyInput.Control = false;
  return event;
}

SEvent mouseEvent(s32 x, s32 y) {
  SEvent event;
  event.EventType = EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = EMIE_MOUSE_MOVED;
  event.MouseInput.X = x;
  event.MouseInput.Y = y;
  event.MouseInput.Wheel = 0.0f;
  event.MouseInput.ButtonStates = 0;
  event.MouseInput.Shift = false;
  event.MouseInput.Control = false;
  return event;
}

SEvent userEvent(s32 number) {
  SEvent event;
  event.EventType = EET_USER_EVENT;
  event.UserEvent.UserData1 = number;
  event.UserEvent.UserData2 = 0;
  return event;
}

// Sub-receiver with a fixed answer; the count shows whether an event reached it at all, even if
// another one consumed it.
class Consumer : public IEventReceiver {
 public:
  explicit Consumer(bool consume) : consume(consume) {}
  bool OnEvent(const SEvent&) override {
    ++seen;
    return consume;
  }
  bool consume;
  int seen = 0;
};

// Stands in for the context's managers and counts only the requests to free memory.
class MemoryRecorder : public IContextManagers {
 public:
  void serveStep() override {}
  void beginScreenChange() override {}
  void finishScreenChange() override {}
  void freeMemory() override { ++freed; }
  int freed = 0;
};

class EventReceiverTest : public ::testing::Test {
 protected:
  EventReceiverTest()
      : device(createDevice(video::EDT_NULL, core::dimension2du(640, 480))), context(device), receiver(&context, 200) {
    // The device reports here too, so engine events such as focus notices arrive beside those the
    // tests post by hand.
    device->setEventReceiver(&receiver);
  }
  ~EventReceiverTest() override {
    // Detached first, because the receiver is a member of this fixture and the device must not
    // post to it while being torn down.
    device->setEventReceiver(nullptr);
    device->drop();
  }

  // Declared before the context and the receiver: members are initialised in this order, and the
  // context is built from the device.
  IrrlichtDevice* device;
  Context context;
  EventReceiver receiver;
};

TEST_F(EventReceiverTest, FullQueueIsEmptiedBeforeTheNextEvent) {
  for (int i = 0; i < 200; ++i) receiver.OnEvent(userEvent(i));
  EXPECT_EQ(receiver.getEventQueue().size(), 200u);
  EXPECT_EQ(receiver.getEvent().UserEvent.UserData1, 0);
  // Event 201 meets a full queue: the 200 waiting events are discarded and the new one is then
  // stored alone.
  receiver.OnEvent(userEvent(200));
  ASSERT_EQ(receiver.getEventQueue().size(), 1u);
  EXPECT_EQ(receiver.popEvent().UserEvent.UserData1, 200);
  EXPECT_FALSE(receiver.isEventAvailable());

  for (int i = 0; i < 150; ++i) receiver.OnEvent(userEvent(i));
  // Clearing must also make the full room available again. If the 150 earlier events still
  // counted, the next loop would hit the limit after 50 and the final size would not be 200.
  receiver.clear();
  for (int i = 0; i < 200; ++i) receiver.OnEvent(userEvent(i));
  EXPECT_EQ(receiver.getEventQueue().size(), 200u);
}

TEST_F(EventReceiverTest, SubReceiversSeeEventsFirstAndKeysAreTrackedEvenWhenConsumed) {
  // Added before the eater, so it sees the press although the eater then consumes it.
  Consumer watcher(false);
  Consumer eater(true);
  receiver.addSubEventReceiver(&watcher);
  receiver.addSubEventReceiver(&eater);
  EXPECT_TRUE(receiver.OnEvent(keyEvent(KEY_KEY_A, true)));
  EXPECT_TRUE(receiver.isKeyDown(KEY_KEY_A));
  EXPECT_FALSE(receiver.isEventAvailable());
  EXPECT_EQ(watcher.seen, 1);

  receiver.removeSubEventReceiver(&eater);
  receiver.removeSubEventReceiver(&eater);  // no longer listed: ignored
  // With the eater gone nobody consumes the release, so it is queued; the key state is updated in
  // both cases.
  EXPECT_FALSE(receiver.OnEvent(keyEvent(KEY_KEY_A, false)));
  EXPECT_FALSE(receiver.isKeyDown(KEY_KEY_A));
  EXPECT_EQ(receiver.getEventQueue().size(), 1u);
  EXPECT_EQ(eater.seen, 1);
  EXPECT_EQ(watcher.seen, 2);
}

TEST_F(EventReceiverTest, OnlyTheFirstEntryOfATwiceAddedReceiverIsRemoved) {
  Consumer eater(true);
  receiver.addSubEventReceiver(&eater);
  receiver.addSubEventReceiver(&eater);
  receiver.removeSubEventReceiver(&eater);
  // Two entries minus one removal leaves one, which still consumes the event and keeps it out of
  // the queue.
  EXPECT_TRUE(receiver.OnEvent(userEvent(1)));
  EXPECT_FALSE(receiver.isEventAvailable());
}

TEST_F(EventReceiverTest, MouseEventsOverAShownMessageAreKeptFromTheGUI) {
  const core::rect<int> box(10, 20, 110, 60);
  receiver.setMessageOverlayBox(&box);
  struct Case {
    s32 x, y;
    bool consumed;
  };
  // Both corners belong to the box: x from 10 to 110 and y from 20 to 60 are consumed, and one
  // pixel beyond is not.
  const Case cases[] = {{10, 20, true}, {110, 60, true}, {60, 40, true}, {111, 60, false}, {110, 61, false},
                        {9, 40, false}, {60, 19, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(receiver.OnEvent(mouseEvent(c.x, c.y)), c.consumed) << c.x << "," << c.y;
  }
  // Every one of them stays queued for the program.
  EXPECT_EQ(receiver.getEventQueue().size(), std::size(cases));

  // Hiding keeps the box but stops the consuming. After showing it again the box itself is taken
  // away, which has the same effect on its own.
  receiver.setMessageOverlayVisible(false);
  EXPECT_FALSE(receiver.OnEvent(mouseEvent(60, 40)));
  receiver.setMessageOverlayVisible(true);
  receiver.setMessageOverlayBox(nullptr);
  EXPECT_FALSE(receiver.OnEvent(mouseEvent(60, 40)));
}

TEST_F(EventReceiverTest, BackKeyClicksAVisibleBackButtonOnce) {
  gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  gui::IGUIButton* back = gui->addButton(core::rect<s32>(0, 0, 50, 20));
  receiver.setBackButton(back);
  // The key's release is what triggers the click. The key itself is consumed, and a button event
  // naming the back button as caller takes its place in the queue.
  EXPECT_TRUE(receiver.OnEvent(keyEvent(irrcompat::KEY_BROWSER_BACK, false)));
  ASSERT_EQ(receiver.getEventQueue().size(), 1u);
  const SEvent click = receiver.popEvent();
  EXPECT_EQ(click.EventType, EET_GUI_EVENT);
  EXPECT_EQ(click.GUIEvent.EventType, gui::EGET_BUTTON_CLICKED);
  EXPECT_EQ(click.GUIEvent.Caller, back);
  // The button is forgotten after one click, so the second back key below passes through as an
  // ordinary key event.
  EXPECT_EQ(receiver.getBackButton(), nullptr);

  EXPECT_FALSE(receiver.OnEvent(keyEvent(irrcompat::KEY_BROWSER_BACK, false)));
  ASSERT_EQ(receiver.getEventQueue().size(), 1u);
  EXPECT_EQ(receiver.popEvent().EventType, EET_KEY_INPUT_EVENT);
}

TEST_F(EventReceiverTest, BackKeyForgetsAHiddenOrRemovedBackButton) {
  gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  gui::IGUIElement* window = gui->addWindow(core::rect<s32>(0, 0, 200, 200));
  gui::IGUIButton* hidden = gui->addButton(core::rect<s32>(0, 0, 50, 20), window);
  // Only the parent window is hidden; the button's own flag stays set. The receiver must therefore
  // judge visibility through the parents as well.
  window->setVisible(false);
  receiver.setBackButton(hidden);
  EXPECT_FALSE(receiver.OnEvent(keyEvent(irrcompat::KEY_BROWSER_BACK, false)));
  EXPECT_EQ(receiver.getBackButton(), nullptr);
  ASSERT_EQ(receiver.getEventQueue().size(), 1u);
  EXPECT_EQ(receiver.popEvent().EventType, EET_KEY_INPUT_EVENT);

  gui::IGUIButton* removed = gui->addButton(core::rect<s32>(0, 0, 50, 20));
  // The extra reference keeps the button alive after its parent lets go of it, so the receiver is
  // handed a valid object that is no longer part of the GUI. The matching drop is at the end.
  removed->grab();
  removed->remove();
  receiver.setBackButton(removed);
  EXPECT_FALSE(receiver.OnEvent(keyEvent(irrcompat::KEY_BROWSER_BACK, false)));
  EXPECT_EQ(receiver.getEventQueue().size(), 1u);
  removed->drop();
}

TEST_F(EventReceiverTest, BackKeyInAFocusedEditBoxOnlyLeavesTheBox) {
  gui::IGUIEnvironment* gui = device->getGUIEnvironment();
  gui::IGUIButton* back = gui->addButton(core::rect<s32>(0, 0, 50, 20));
  gui::IGUIEditBox* edit = gui->addEditBox(L"x", core::rect<s32>(0, 30, 100, 50));
  // Focus in a text field takes precedence over the back button: the key is used up by clearing
  // the focus, and the button stays registered for the next press.
  gui->setFocus(edit);
  receiver.setBackButton(back);
  EXPECT_TRUE(receiver.OnEvent(keyEvent(irrcompat::KEY_BROWSER_BACK, false)));
  EXPECT_EQ(gui->getFocus(), nullptr);
  EXPECT_EQ(receiver.getBackButton(), back);
  // Only the engine's focus notices are queued, not the key.
  for (const SEvent& event : receiver.getEventQueue()) EXPECT_EQ(event.EventType, EET_GUI_EVENT);
}

TEST_F(EventReceiverTest, JoystickEventsAreNeverQueued) {
  SEvent joystick;
  joystick.EventType = EET_JOYSTICK_INPUT_EVENT;
  joystick.JoystickEvent = {};
  // Reported as handled, although nothing is stored for the program.
  EXPECT_TRUE(receiver.OnEvent(joystick));
  EXPECT_FALSE(receiver.isEventAvailable());
}

// The engine reports every joystick at every pass and logs through the receiver: neither changes
// the screen, while any input may, even one a sub-receiver takes.
TEST_F(EventReceiverTest, EveryEventThatMayChangeTheScreenAsksForARedraw) {
  SEvent log{};
  log.EventType = EET_LOG_TEXT_EVENT;
  log.LogEvent.Text = "engine";
  log.LogEvent.Level = ELL_INFORMATION;
  SEvent joystick{};
  joystick.EventType = EET_JOYSTICK_INPUT_EVENT;
  struct Case {
    const char* name;
    SEvent event;
    bool redraw;
  };
  const Case cases[] = {{"mouse", mouseEvent(5, 6), true},
                        {"key", keyEvent(KEY_KEY_A, true), true},
                        {"user", userEvent(7), true},
                        {"log text", log, false},
                        {"unchanged joystick", joystick, false}};
  // Consumes whatever it is offered, so the redraw request must not depend on an event getting
  // past the sub-receivers.
  Consumer consumer(true);
  receiver.addSubEventReceiver(&consumer);
  for (const Case& c : cases) {
    // Discards any request left by the previous case or by the setup, so that the next check sees
    // this event's effect alone.
    takeRedrawRequest();
    receiver.OnEvent(c.event);
    EXPECT_EQ(takeRedrawRequest(), c.redraw) << c.name;
  }
  receiver.removeSubEventReceiver(&consumer);
}

TEST(JoystickEventEquality, ComparesIdHatButtonsAndEveryAxis) {
  SEvent::SJoystickEvent a = {};
  SEvent::SJoystickEvent b = {};
  EXPECT_TRUE(hlp_JoystickEventEquality(&a, &b));
  // The last axis is changed so that a comparison stopping short of the end would be noticed.
  b.Axis[SEvent::SJoystickEvent::NUMBER_OF_AXES - 1] = 1;
  EXPECT_FALSE(hlp_JoystickEventEquality(&a, &b));
  // Starting from equal records each time means that exactly one field differs in each check
  // below.
  b = a;
  b.POV = 9000;
  EXPECT_FALSE(hlp_JoystickEventEquality(&a, &b));
  b = a;
  b.ButtonStates = 4;
  EXPECT_FALSE(hlp_JoystickEventEquality(&a, &b));
  b = a;
  b.Joystick = 1;
  EXPECT_FALSE(hlp_JoystickEventEquality(&a, &b));
}

TEST_F(EventReceiverTest, MemoryWarningFreesMemoryAndIsQueued) {
  MemoryRecorder managers;
  // The receiver reaches the managers through the context, so they have to be set before the
  // warning is posted.
  context.managers = &managers;
  receiver.OnEvent(irrcompat::makeMemoryWarningEvent());
  EXPECT_EQ(managers.freed, 1);
  ASSERT_TRUE(receiver.isEventAvailable());
  EXPECT_TRUE(irrcompat::isMemoryWarningEvent(receiver.popEvent()));
  // An ordinary user event must not be mistaken for a warning because of the number it carries.
  EXPECT_FALSE(irrcompat::isMemoryWarningEvent(userEvent(0x4d)));
}

}  // namespace
