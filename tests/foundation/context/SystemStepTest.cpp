/*
 * Drives the context's system step on a null video device, with time moved by hand, and checks how
 * a new screen size is noticed, held back and applied. A resize goes to the driver, later steps
 * report it as pending, and once it has settled and no lock is held one step applies it between
 * the managers' begin and finish calls. Recording managers keep the order of those calls. The last
 * two tests use a context without a device, one of them on the system clock to measure the pacing.
 */
#include "Context.h"
#include "IContextManagers.h"
#include "ManualClock.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

// Notes what the context asked of the managers, in order.
class RecordingManagers : public IContextManagers {
 public:
  // Serving is noted in steps and stepped but not in calls, so the expected screen change
  // sequences stay free of one entry per step.
  void serveStep() override {
    ++steps;
    stepped.push_back("serve");
  }
  void stepFrame(bool mainLoop) override { stepped.push_back(mainLoop ? "frame main" : "frame modal"); }
  void beginScreenChange() override { calls.push_back("begin"); }
  void finishScreenChange() override { calls.push_back("finish"); }
  void freeMemory() override { calls.push_back("free"); }
  int steps = 0;
  std::vector<std::string> calls;
  // The frame steps and serves, in order.
  std::vector<std::string> stepped;
};

// Member order matters: the clock is set by hand before the context is built, and the device
// exists before the context receives it. The managers are built after the context, so they are
// attached in the constructor's body. The device comes from createDevice, so the fixture owns it
// and must drop it.
class SystemStepTest : public ::testing::Test {
 protected:
  SystemStepTest() : device(createDevice(video::EDT_NULL, core::dimension2du(1920, 1080))), context(device) {
    context.managers = &managers;
  }
  ~SystemStepTest() override { device->drop(); }

  void resize(u32 width, u32 height) { device->getVideoDriver()->OnResize(core::dimension2du(width, height)); }
  // One step some time after the last (at least the minimum step, so the pacing never sleeps).
  int step(uint64_t afterMs = 100) {
    clock.advanceMs(afterMs);
    return context.yieldAndUpdate();
  }

  ManualClock clock{10.0};
  IrrlichtDevice* device;
  Context context;
  RecordingManagers managers;
};

TEST_F(SystemStepTest, ScreenDependentSizesFollowTheArea) {
  struct Case {
    u32 width, height;
    int buttonWidth, buttonHeight, boxWidth;
    bool portrait;
  };
  // The button width follows the square root of the area: 1920x1080 has 5.76 times the area of
  // 600x600, the root of that is 2.4, and 76 * 2.4 is about 182. The box is three buttons wide,
  // and a square screen does not count as portrait.
  const Case cases[] = {{1920, 1080, 182, 71, 546, false}, {800, 1280, 128, 50, 384, true},
                        {600, 600, 76, 30, 228, false}};
  for (const Case& c : cases) {
    resize(c.width, c.height);
    context.calculateScreenDependentParams();
    EXPECT_EQ(context.recommendedButtonWidth, c.buttonWidth) << c.width;
    EXPECT_EQ(context.recommendedButtonHeight, c.buttonHeight) << c.width;
    EXPECT_EQ(context.dialogWidth, c.boxWidth) << c.width;
    EXPECT_EQ(context.portrait, c.portrait) << c.width;
    EXPECT_EQ(context.screenArea, static_cast<int32_t>(c.width * c.height));
  }
}

// A modal loop's step advances the frame before serving; the main loop's, whose pass has stepped the
// frame already, only serves, so no pass steps it twice.
TEST_F(SystemStepTest, OnlyAModalLoopsStepAdvancesTheFrame) {
  context.yieldAndUpdate();
  EXPECT_EQ(managers.stepped, (std::vector<std::string>{"frame modal", "serve"}));
  managers.stepped.clear();
  context.yieldAfterFrameStep();
  EXPECT_EQ(managers.stepped, std::vector<std::string>{"serve"});
}

// The last new size, 1029 wide, is seen in the thirtieth drag step. 900 ms later the second is not
// yet over; 200 ms more make 1100 ms and the change is applied, once for the whole drag. The steps
// add up to 1 + 30 + 1 + 1 + 1 = 34.
TEST_F(SystemStepTest, AChangeIsAppliedOnceTheSizeHasBeenStillForOneSecond) {
  int callbackRuns = 0;
  context.addResizeCallback([&] {
    ++callbackRuns;
    managers.calls.push_back("callback");
  });
  EXPECT_EQ(step(), Context::NO_SCREEN_CHANGE);
  // A drag over 3 s: every step sees a new size.
  for (int i = 0; i < 30; ++i) {
    resize(1000 + static_cast<u32>(i), 700);
    EXPECT_EQ(step(), Context::SCREEN_CHANGE_PENDING);
  }
  EXPECT_EQ(step(900), Context::SCREEN_CHANGE_PENDING);
  EXPECT_EQ(step(200), Context::SCREEN_CHANGED);
  EXPECT_EQ(step(), Context::NO_SCREEN_CHANGE);
  EXPECT_EQ(callbackRuns, 1);
  EXPECT_EQ(managers.calls, (std::vector<std::string>{"begin", "callback", "finish"}));
  EXPECT_EQ(context.layoutWidth, 1029u);
  EXPECT_EQ(context.recommendedButtonWidth, 107);
  EXPECT_EQ(managers.steps, 34);
}

// The lock counts its holders, so two grabs need two drops. The 20 steps cover 2 s, well past the
// settle time, which keeps running under the lock: the first step after the last drop applies the
// change without another second of waiting.
TEST_F(SystemStepTest, TheResizeLockHoldsAChangeBackUntilTheLastHolderDrops) {
  context.grabResizeLock();
  context.grabResizeLock();
  resize(800, 600);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(step(), Context::SCREEN_CHANGE_PENDING);
  context.dropResizeLock();
  EXPECT_TRUE(context.isResizeLocked());
  EXPECT_EQ(step(), Context::SCREEN_CHANGE_PENDING);
  context.dropResizeLock();
  EXPECT_FALSE(context.isResizeLocked());
  EXPECT_EQ(step(), Context::SCREEN_CHANGED);
  EXPECT_EQ(managers.calls, (std::vector<std::string>{"begin", "finish"}));
}

TEST_F(SystemStepTest, ALockDroppedSoonAfterTheChangeStillWaitsTheSettleTime) {
  context.grabResizeLock();
  resize(800, 600);
  EXPECT_EQ(step(), Context::SCREEN_CHANGE_PENDING);
  context.dropResizeLock();
  EXPECT_EQ(step(800), Context::SCREEN_CHANGE_PENDING);
  EXPECT_EQ(step(300), Context::SCREEN_CHANGED);
}

// Freed ids are reused first in, first out, before a new one is made. Were the unknown 7 or the
// second removal of 0 queued as well, the last call would return one of them instead of 3.
TEST_F(SystemStepTest, FreedCallbackIdsComeBackInTheOrderTheyWereFreed) {
  auto nothing = [] {};
  EXPECT_EQ(context.addResizeCallback(nothing), 0);
  EXPECT_EQ(context.addResizeCallback(nothing), 1);
  EXPECT_EQ(context.addResizeCallback(nothing), 2);
  context.removeResizeCallback(1);
  context.removeResizeCallback(0);
  context.removeResizeCallback(7);  // never given: ignored
  context.removeResizeCallback(0);  // already removed: not freed twice
  EXPECT_EQ(context.addResizeCallback(nothing), 1);
  EXPECT_EQ(context.addResizeCallback(nothing), 0);
  EXPECT_EQ(context.addResizeCallback(nothing), 3);
}

TEST_F(SystemStepTest, CallbacksRunInIdOrderAndMayRemoveThemselves) {
  std::vector<int> order;
  // Captured by reference, because the id is known only after the callback has been added.
  int self = -1;
  context.addResizeCallback([&] { order.push_back(0); });
  self = context.addResizeCallback([&] {
    order.push_back(1);
    context.removeResizeCallback(self);
  });
  context.addResizeCallback([&] { order.push_back(2); });
  // Each round needs a size of its own, 700 and then 701 wide, or the second would bring no
  // change. The short step notices it and the 1500 ms step applies it.
  for (int round = 0; round < 2; ++round) {
    resize(700 + static_cast<u32>(round), 500);
    step();
    step(1500);
  }
  // Callback 2 still runs in the round in which 1 removes itself.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 2}));
}

// No ManualClock here: the pacing must really sleep for the elapsed time to grow.
TEST(SystemStep, TwoStepsInASuccessionTakeAtLeastTheMinimumStep) {
  Context context(nullptr);
  const uint64_t start = getMilliSecs();
  context.yieldAndUpdate();
  context.yieldAndUpdate();
  EXPECT_GE(getMilliSecs() - start, 36u);
}

TEST(SystemStep, LowMemoryGoesToTheManagers) {
  Context context(nullptr);
  context.OnMustFreeMemory();  // no managers: nothing to do
  RecordingManagers managers;
  context.managers = &managers;
  context.OnMustFreeMemory();
  EXPECT_EQ(managers.calls, std::vector<std::string>{"free"});
}

}  // namespace
