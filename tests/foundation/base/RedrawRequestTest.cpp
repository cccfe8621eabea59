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

}  // namespace
