#include "ManualClock.h"
#include "WakeSignal.h"
#include "redrawRequest.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(RedrawRequest, RequestsUntilAPassAreTakenOnce) {
  takeRedrawRequest();
  EXPECT_FALSE(takeRedrawRequest());
  requestRedraw();
  requestRedraw();
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_FALSE(takeRedrawRequest());
  // Sensor and loader threads ask too.
  std::thread([] { requestRedraw(); }).join();
  EXPECT_TRUE(takeRedrawRequest());
}

// A timed ask is answered once, when its moment has come, whatever was asked meanwhile; of two the
// earlier one is kept.
TEST(RedrawRequest, ATimedRequestIsTakenOnceWhenItIsDue) {
  ManualClock clock(10.0);
  takeRedrawRequest();
  requestRedrawAt(10500);
  requestRedrawAt(10800);
  requestRedrawAt(10200);
  clock.advanceMs(199);
  EXPECT_FALSE(takeRedrawRequest());
  requestRedraw();
  EXPECT_TRUE(takeRedrawRequest());
  clock.advanceMs(1);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(1000);
  EXPECT_FALSE(takeRedrawRequest());
  // A moment already past is due at once.
  requestRedrawAt(100);
  EXPECT_TRUE(takeRedrawRequest());
}

// Timed asks for regions alone are answered together, in a rectangle that holds them all, when the
// earliest is due; any other ask answered in the same pass makes it the whole screen.
TEST(RedrawRequest, RegionsAreTakenTogetherUnlessTheWholeScreenIsDue) {
  ManualClock clock(20.0);
  takeRedraw();
  const ScreenRegion clock1{10, 600, 180, 660}, clock2{0, 640, 100, 700};
  requestRedrawAt(20500, clock1);
  requestRedrawAt(20900, clock2);
  // An empty region asks for nothing.
  requestRedrawAt(20100, ScreenRegion{50, 50, 50, 80});
  clock.advanceMs(100);
  EXPECT_FALSE(takeRedraw().any());
  clock.advanceMs(400);
  RedrawTaken taken = takeRedraw();
  EXPECT_FALSE(taken.whole);
  EXPECT_EQ(taken.region.left, 0);
  EXPECT_EQ(taken.region.top, 600);
  EXPECT_EQ(taken.region.right, 180);
  EXPECT_EQ(taken.region.bottom, 700);
  // The later ask was answered with the earlier one: its asker asks again when drawn.
  clock.advanceMs(1000);
  EXPECT_FALSE(takeRedraw().any());

  struct Case {
    const char* with;
    void (*ask)(uint64_t dueMs);
  };
  const Case cases[] = {
      {"a redraw request", [](uint64_t) { requestRedraw(); }},
      {"a timed request due at the same moment", [](uint64_t due) { requestRedrawAt(due); }},
      {"a timed request due before", [](uint64_t due) { requestRedrawAt(due - 50); }},
  };
  for (const Case& c : cases) {
    const uint64_t due = getMilliSecs() + 100;
    requestRedrawAt(due, clock1);
    c.ask(due);
    clock.advanceMs(100);
    taken = takeRedraw();
    EXPECT_TRUE(taken.whole) << c.with;
    EXPECT_TRUE(taken.region.isEmpty()) << c.with;
    EXPECT_FALSE(takeRedraw().any()) << c.with;
  }
  // A whole screen asked for before the region is due leaves the region's ask.
  requestRedrawAt(getMilliSecs() + 100, clock1);
  requestRedraw();
  EXPECT_TRUE(takeRedraw().whole);
  clock.advanceMs(100);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_FALSE(takeRedrawRequest());
}

// A loop asleep for want of anything to do wakes when a region's ask comes due.
TEST(RedrawRequest, ALoopAsleepWakesForARegion) {
  ManualClock clock(30.0);
  WakeSignal input;
  setLoopInput(input.handle(), nullptr);
  takeRedraw();
  const auto asleep = std::chrono::steady_clock::now();
  requestRedrawAt(getMilliSecs() + 30, ScreenRegion{0, 0, 10, 10});
  sleepWhileNothingToDo(20000);
  EXPECT_LT(std::chrono::steady_clock::now() - asleep, std::chrono::seconds(10));
  clock.advanceMs(30);
  EXPECT_FALSE(takeRedraw().region.isEmpty());
  setLoopInput(-1, nullptr);
}

}  // namespace
