#include "ManualClock.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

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

}  // namespace
