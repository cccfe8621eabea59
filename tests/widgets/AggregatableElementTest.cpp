/*
 * Checks how a single element turns mouse input and time into activation, clicks and long taps,
 * and how it reports its share of space. Input goes through the harness to an element under the
 * recorder, which collects the events the element sends to its parent, while click callbacks
 * append to a log. Time passes only when a test advances the manual clock, and a long tap is
 * noticed only when a frame is drawn, so the order of advancing, drawing and releasing decides
 * each result.
 */
#include "EmptyGUIElement.h"
#include "IAggregatableGUIElement.h"
#include "ManualClock.h"
#include "WidgetHarness.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

class AggregatableElementTest : public WidgetTest {
 protected:
  // An activable element at (100, 100) to (200, 150) that logs its clicks with its state.
  EmptyGUIElement* element(bool activable = true) {
    // The four numbers are space and ratio while inactive, then space and ratio while active; then
    // come the keep-ratio flag, the activable flag, the id and the data pointer. The parent holds
    // the element's only reference, so the tests never delete it.
    auto* e = new EmptyGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, activable, 7, nullptr, ui->recorder,
                                  core::recti(100, 100, 200, 150));
    e->setOnClickCallback([this](IAggregatableGUIElement* clicked) {
      log.push_back(std::string("click ") + (clicked->isActive() ? "active" : "inactive"));
    });
    return e;
  }
  // The recorder is the element's parent, so it sees each activation event the element sends up.
  // Silent changes of state do not count here.
  std::size_t activations() const { return ui->recorder->of(activationEventType).size(); }

  ManualClock clock{100.0};
  std::vector<std::string> log;
};

TEST_F(AggregatableElementTest, TapTogglesTheStateThenClicks) {
  EmptyGUIElement* e = element();
  ui->tap(150, 120);
  EXPECT_TRUE(e->isActive());
  // The log entry carries the state at the time of the callback: "active" proves that the toggle
  // came before the click.
  EXPECT_EQ(log, std::vector<std::string>{"click active"});
  const auto events = ui->recorder->of(activationEventType);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Caller, e);
  EXPECT_EQ(events[0].Element, ui->recorder);

  ui->tap(150, 120);
  EXPECT_FALSE(e->isActive());
  EXPECT_EQ(activations(), 2u);

  // Locked, or not activable: only the callback.
  e->setActivationLock(true);
  ui->tap(150, 120);
  EXPECT_FALSE(e->isActive());
  e->setActivationLock(false);
  e->setActivableFlag(false);
  EXPECT_FALSE(e->getActivableFlag());
  ui->tap(150, 120);
  EXPECT_FALSE(e->isActive());
  // Four taps gave four clicks, but only the first two changed the state and sent an event.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(activations(), 2u);
}

TEST_F(AggregatableElementTest, PressesThatLeaveTheElementDoNothing) {
  EmptyGUIElement* e = element();
  ui->press(150, 120);
  // x = 250 lies beyond the right edge at 200. Leaving cancels the press for good: coming back
  // before the release does not revive it.
  ui->move(250, 120);
  ui->move(150, 120);
  ui->release(150, 120);
  EXPECT_FALSE(e->isActive());
  EXPECT_TRUE(log.empty());

  // Moving within the element keeps the press.
  ui->press(150, 120);
  ui->move(110, 140);
  ui->release(110, 140);
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AggregatableElementTest, EdgesCountAsInside) {
  struct Case {
    s32 x, y;
    bool clicks;
  };
  // Both corners of the rectangle belong to it, so x = 200 and y = 150 still click while 201 and
  // 151 do not.
  const Case cases[] = {{200, 125, true}, {150, 150, true}, {200, 150, true}, {100, 100, true},
                        {201, 125, false}, {150, 151, false}, {99, 120, false}};
  // Not activable, so the presses in the loop cannot toggle anything and only the callback is
  // measured.
  EmptyGUIElement* e = element(false);
  for (const Case& c : cases) {
    log.clear();
    ui->press(150, 120);
    ui->release(c.x, c.y);
    EXPECT_EQ(log.size(), c.clicks ? 1u : 0u) << c.x << ", " << c.y;
  }
  // A release outside still toggles: the press ended, only the click needs the pointer inside.
  e->setActivableFlag(true);
  ui->press(150, 120);
  // No move is sent before this release. A move to the outside would have cancelled the press, as
  // the test above shows.
  ui->release(300, 300);
  EXPECT_TRUE(e->isActive());
}

TEST_F(AggregatableElementTest, LongTapFiresOnceAtTheNextFrameAndEatsTheRelease) {
  EmptyGUIElement* e = element();
  int longTaps = 0;
  // Adds one only if the callback is handed this very element, so a wrong argument shows up as a
  // missing long tap.
  e->setLongTapCallback([&](IAggregatableGUIElement* tapped) { longTaps += tapped == e; }, 1.0);
  ui->press(150, 120);
  clock.advanceSecs(0.9);
  ui->draw();
  EXPECT_EQ(longTaps, 0);
  // 0.9 + 0.11 makes 1.01 seconds, just past the limit of 1.0.
  clock.advanceSecs(0.11);
  EXPECT_EQ(longTaps, 0);  // only a drawn frame fires it
  ui->draw();
  EXPECT_EQ(longTaps, 1);
  clock.advanceSecs(5);
  ui->draw();
  // The long tap has used up the press, so this release neither toggles nor clicks.
  ui->release(150, 120);
  EXPECT_EQ(longTaps, 1);
  EXPECT_FALSE(e->isActive());
  EXPECT_TRUE(log.empty());
}

// Holding still becomes a long tap with time alone: the frames that wait for it ask for the next.
TEST_F(AggregatableElementTest, AHeldPressAsksForFramesUntilItIsALongTap) {
  EmptyGUIElement* e = element();
  int longTaps = 0;
  e->setLongTapCallback([&](IAggregatableGUIElement*) { ++longTaps; }, 1.0);
  ui->press(150, 120);
  // The steps add up to 0.9 seconds, so the limit of 1.0 is not reached in the loop and each frame
  // still has something to wait for.
  for (const double after : {0.0, 0.5, 0.4}) {
    // Taking the request also clears it, so the check below sees only what this frame asked for.
    takeRedrawRequest();
    clock.advanceSecs(after);
    ui->draw();
    EXPECT_TRUE(takeRedrawRequest()) << after;
  }
  clock.advanceSecs(0.2);
  ui->draw();
  EXPECT_EQ(longTaps, 1);
  // At 1.1 seconds the long tap has fired. Nothing is left to wait for, although the button is
  // still down.
  EXPECT_FALSE(takeRedrawRequest());
  ui->release(150, 120);
}

// On a slow machine the frame that read a tap's press draws for seconds, and the release comes with
// the next frame's input: the press was held for no time the loop saw, and stays a tap.
TEST_F(AggregatableElementTest, ASlowFrameAfterThePressMakesNoLongTap) {
  EmptyGUIElement* e = element();
  int longTaps = 0;
  e->setLongTapCallback([&](IAggregatableGUIElement*) { ++longTaps; }, 1.0);
  ui->press(150, 120);
  clock.advanceSecs(2.0);
  // Two seconds exceed the limit of 1.0, but this is the first draw after the press, so they must
  // not count as holding.
  ui->env->drawAll();
  EXPECT_EQ(longTaps, 0) << "drawn two seconds after the press was read";
  clock.advanceSecs(0.1);
  ui->release(150, 120);
  EXPECT_EQ(longTaps, 0);
  EXPECT_EQ(log, std::vector<std::string>{"click active"});
  EXPECT_TRUE(e->isActive());
}

TEST_F(AggregatableElementTest, WithoutLongTapCallbackHoldingIsATap) {
  EmptyGUIElement* e = element();
  ui->press(150, 120);
  clock.advanceSecs(999);
  ui->draw();
  ui->release(150, 120);
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(log.size(), 1u);
  // An empty callback is not taken.
  e->setLongTapCallback(nullptr, 0.1);
  // Held for 1 second with a limit of 0.1: had the empty callback been stored, this press would
  // not end as a click.
  ui->press(150, 120);
  clock.advanceSecs(1);
  ui->draw();
  ui->release(150, 120);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AggregatableElementTest, SetActiveTellsOnlyChangesAskedFor) {
  EmptyGUIElement* e = element();
  // The second argument asks for an event. One is sent only if the state also changes, so the
  // repeated call adds none, and the silent change below adds none either.
  e->setActive(true, true);
  EXPECT_EQ(activations(), 1u);
  e->setActive(true, true);
  EXPECT_EQ(activations(), 1u);
  e->setActive(false, false);
  EXPECT_FALSE(e->isActive());
  EXPECT_EQ(activations(), 1u);
}

TEST_F(AggregatableElementTest, SpacesAndRatiosFollowTheActiveState) {
  struct Case {
    bool keep;
    bool active;
    bool divide;
    f32 expected;
  };
  // Inactive: space 0.25, ratio 2; active: space 0.5, ratio 4; extent 400, other space 77.
  const Case cases[] = {
      {false, false, true, 77.f}, {false, true, false, 77.f},  {true, false, true, 50.f},
      {true, false, false, 200.f}, {true, true, true, 50.f},   {true, true, false, 800.f},
  };
  // With the ratio kept, the result is the element's own space divided or multiplied by its ratio:
  // inactive 0.25 * 400 = 100 gives 50 or 200, active 0.5 * 400 = 200 gives 50 or 800. Without it
  // the other space, 77, comes back unchanged.
  for (const Case& c : cases) {
    auto* e = new EmptyGUIElement(ui->env, 0.25f, 2.f, 0.5f, 4.f, c.keep, true, -1, nullptr, nullptr, core::recti());
    e->setActive(c.active, false);
    EXPECT_FLOAT_EQ(e->getOtherSpaceForAspectRatio(c.divide, 400.f, 77.f), c.expected)
        << c.keep << c.active << c.divide;
    EXPECT_FLOAT_EQ(e->getThisSpace(400.f), c.active ? 200.f : 100.f);
    EXPECT_FLOAT_EQ(e->getAspectRatio(), c.active ? 4.f : 2.f);
  }
  auto* e = new EmptyGUIElement(ui->env, 0.25f, 2.f, 0.5f, 4.f, false, true, -1, nullptr, nullptr, core::recti());
  // Sets the inactive share only. The active share stays at 0.5 until it gets its own setter call.
  e->setRecommendedSpace(0.1f);
  EXPECT_FLOAT_EQ(e->getRecommendedSpace(), 0.1f);
  e->setActive(true, false);
  EXPECT_FLOAT_EQ(e->getRecommendedSpace(), 0.5f);
  e->setRecommendedActiveSpace(0.7f);
  EXPECT_FLOAT_EQ(e->getRecommendedSpace(), 0.7f);
}

TEST_F(AggregatableElementTest, OwnershipAndData) {
  int data = 0;
  // Without a parent the element goes under the root element, which then holds the single
  // reference.
  auto* orphan = new EmptyGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, 3, &data, nullptr, core::recti());
  EXPECT_EQ(orphan->getParent(), ui->env->getRootGUIElement());
  EXPECT_EQ(orphan->getReferenceCount(), 1);
  EXPECT_EQ(orphan->getType(), gui::EGUIET_ELEMENT);
  EXPECT_STREQ(orphan->getName(), "IAggregatableGUIElement");
  EXPECT_EQ(orphan->getData(), &data);
  orphan->setData(nullptr);
  EXPECT_EQ(orphan->getData(), nullptr);
}

// Answers true to the events it sees.
class Consumer : public gui::IGUIElement {
 public:
  explicit Consumer(gui::IGUIEnvironment* env)
      : gui::IGUIElement(gui::EGUIET_ELEMENT, env, env->getRootGUIElement(), -1, core::recti(0, 0, 500, 500)) {
    // Gives up the reference from construction. The root element keeps its own, so removing the
    // element from the tree deletes it.
    drop();
  }
  // Does not call the base class, so the event ends here and the answer is this element's alone.
  bool OnEvent(const SEvent& event) override {
    ++seen;
    return true;
  }
  int seen = 0;
};

TEST_F(AggregatableElementTest, EveryEventGoesOnToTheParentWhoseAnswerCounts) {
  auto* parent = new Consumer(ui->env);
  auto* e = new EmptyGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, -1, nullptr, parent, core::recti(0, 0, 10, 10));
  SEvent key;
  key.EventType = EET_KEY_INPUT_EVENT;
  key.KeyInput.Key = KEY_KEY_A;
  key.KeyInput.PressedDown = true;
  key.KeyInput.Char = L'a';
  key.KeyInput.Shift = key.KeyInput.Control = false;
  // The element has no use for a key and is not activable, so the true can only come from the
  // parent.
  EXPECT_TRUE(e->OnEvent(key));
  EXPECT_EQ(parent->seen, 1);
  e->remove();
}

TEST_F(AggregatableElementTest, ACallbackMayRemoveItsElement) {
  EmptyGUIElement* e = element();
  // The parent holds the only reference, so removal inside the callback could delete the element
  // while it is still handling the release. The tap has to survive that.
  e->setOnClickCallback([](IAggregatableGUIElement* clicked) { clicked->remove(); });
  ui->tap(150, 120);
  EXPECT_TRUE(ui->recorder->getChildren().empty());
}

}  // namespace
