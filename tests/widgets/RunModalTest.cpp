// The modal runner: the order of a pass, where it ends, what it makes of the system step's answers
// and when it draws.

#include "Context.h"
#include "FrameGate.h"
#include "IModalContent.h"
#include "InputEvents.h"
#include "ManualClock.h"
#include "TextInputHarness.h"
#include "redrawRequest.h"
#include "runModal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes what the runner asked of it into a log; the test says when it is done.
class LoggingModalContent : public IModalContent {
 public:
  void update() override {
    ++passes;
    log.push_back("update");
    if (onUpdate) onUpdate(passes);
  }
  void processEvent(const irr::SEvent& event) override {
    log.push_back("event");
    if (onEvent) onEvent();
    if (doneOnEvent && event.EventType == irr::EET_MOUSE_INPUT_EVENT && event.MouseInput.X == doneOnEvent) done = true;
  }
  bool isDone() const override { return done || (lastPass != 0 && passes >= lastPass && drewLastPass); }
  void onScreenChange(bool applied) override {
    log.push_back(applied ? "changed" : "pending");
    if (doneOnChange) done = true;
  }
  void draw() override {
    log.push_back("draw");
    drewLastPass = passes >= lastPass;
  }

  std::vector<std::string> log;
  std::function<void(int pass)> onUpdate;
  std::function<void()> onEvent;
  int passes = 0;
  // Done once this pass has drawn (0: never).
  int lastPass = 0;
  bool drewLastPass = false;
  // Done on the pointer move to this x (0: never).
  int doneOnEvent = 0;
  bool doneOnChange = false;
  bool done = false;
};

class RunModalTest : public AppTest {
 protected:
  ModalLoop loopWithStep(int answer) {
    ModalLoop loop = modalLoopOf(&app->context, irr::video::SColor(255, 128, 128, 128));
    loop.systemStep = [this, answer] {
      ++steps;
      return answer;
    };
    return loop;
  }
  void queueMove(int x) { app->hub.queue.push_back(mouseEvent(irr::EMIE_MOUSE_MOVED, x, 10, false)); }

  int steps = 0;
};

TEST_F(RunModalTest, APassTakesTheEventsUpdatesStepsAndDrawsUntilTheContentIsDone) {
  LoggingModalContent content;
  content.lastPass = 1;
  queueMove(1);
  runModal(loopWithStep(Context::NO_SCREEN_CHANGE), content);
  EXPECT_EQ(content.log, (std::vector<std::string>{"event", "update", "draw"}));
  EXPECT_EQ(steps, 1);
}

// Each pass marks when it read its frame's input, before it hands out the events: however long the
// frame then takes, what judges how long an input lasted sees the time of the read.
TEST_F(RunModalTest, APassMarksWhenItReadItsFramesInputBeforeTheEvents) {
  ManualClock clock(5.0);
  LoggingModalContent content;
  content.lastPass = 1;
  double seenByTheEvent = -1;
  content.onEvent = [&] { seenByTheEvent = frameInputSecs(); };
  content.onUpdate = [&](int) { clock.advanceSecs(2.0); };
  queueMove(1);
  runModal(loopWithStep(Context::NO_SCREEN_CHANGE), content);
  EXPECT_DOUBLE_EQ(seenByTheEvent, 5.0);
  EXPECT_DOUBLE_EQ(frameInputSecs(), 5.0);
}

TEST_F(RunModalTest, EventsAfterTheEndingOneStayForTheNextLoop) {
  LoggingModalContent content;
  content.doneOnEvent = 2;
  for (int x : {1, 2, 3}) queueMove(x);
  runModal(loopWithStep(Context::NO_SCREEN_CHANGE), content);
  // Done within its events, the screen is neither updated, stepped nor drawn again.
  EXPECT_EQ(content.log, (std::vector<std::string>{"event", "event"}));
  EXPECT_EQ(steps, 0);
  ASSERT_EQ(app->hub.queue.size(), 1u);
  EXPECT_EQ(app->hub.queue.front().MouseInput.X, 3);
}

TEST_F(RunModalTest, TheSystemStepsAnswersReachTheContentOnce) {
  struct Case {
    int answer;
    bool endsOnChange;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {Context::NO_SCREEN_CHANGE, true, {"update", "draw"}},
      {Context::SCREEN_CHANGED, false, {"update", "changed", "draw"}},
      {Context::SCREEN_CHANGE_PENDING, false, {"update", "pending", "draw"}},
      // A screen that ends on the change draws no frame laid out for the old size.
      {Context::SCREEN_CHANGED, true, {"update", "changed"}},
      {Context::SCREEN_CHANGE_PENDING, true, {"update", "pending"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << ", ends " << c.endsOnChange);
    LoggingModalContent content;
    content.lastPass = 1;
    content.doneOnChange = c.endsOnChange;
    runModal(loopWithStep(c.answer), content);
    EXPECT_EQ(content.log, c.log);
  }
}

TEST_F(RunModalTest, AScreenThatDidNotChangeIsNotDrawnAgainButAnEventRedrawsIt) {
  LoggingModalContent content;
  content.lastPass = 4;
  // The scripted queue bypasses the receiver that asks for redraws: the runner asks on its own.
  content.onUpdate = [this](int pass) {
    if (pass == 3) queueMove(1);
  };
  runModal(loopWithStep(Context::NO_SCREEN_CHANGE), content);
  EXPECT_EQ(content.log, (std::vector<std::string>{"update", "draw", "update", "update", "event", "update", "draw"}));
}

TEST_F(RunModalTest, AStoppedDeviceEndsTheLoop) {
  LoggingModalContent content;
  content.onUpdate = [this](int) { ui->device->closeDevice(); };
  ModalLoop loop = loopWithStep(Context::NO_SCREEN_CHANGE);
  // Without a system step the loop paces itself.
  loop.systemStep = nullptr;
  runModal(loop, content);
  EXPECT_EQ(content.passes, 1);
  EXPECT_FALSE(content.isDone());
}

// A progress page runs one pass per call of its job: no step unless the loop has one, a frame only
// when the screen changed, and nothing at all once the device has stopped.
TEST_F(RunModalTest, APageRunsOnePassPerCall) {
  LoggingModalContent content;
  ModalLoop loop = loopWithStep(Context::SCREEN_CHANGE_PENDING);
  loop.systemStep = nullptr;
  FrameGate frames(ui->device);
  queueMove(1);
  EXPECT_TRUE(runModalPass(loop, content, frames));
  EXPECT_TRUE(runModalPass(loop, content, frames));
  EXPECT_EQ(content.log, (std::vector<std::string>{"event", "update", "draw", "update"}));
  EXPECT_TRUE(runModalPass(loopWithStep(Context::SCREEN_CHANGE_PENDING), content, frames));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(content.log.back(), "pending");
  content.log.clear();
  ui->device->closeDevice();
  EXPECT_FALSE(runModalPass(loop, content, frames));
  EXPECT_TRUE(content.log.empty());
}

}  // namespace
