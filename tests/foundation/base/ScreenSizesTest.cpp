#include "ScreenSizes.h"

#include <gtest/gtest.h>

#include <string>

// Every caller lays out with these numbers, so one table pins them for all. At 1024 × 600 the button
// height is 38.73 pixels: it rounds to 39, not down to 38.
TEST(ScreenSizes, FollowTheSquareRootOfTheArea) {
  struct Case {
    uint32_t width, height;
    int buttonWidth, buttonHeight, dialogWidth;
    bool portrait;
  };
  const Case cases[] = {
      {800, 480, 78, 31, 235, false},   {1024, 600, 99, 39, 297, false},   {1280, 800, 128, 50, 384, false},
      {1920, 1080, 182, 71, 546, false}, {600, 1024, 99, 39, 297, true},    {600, 600, 76, 30, 228, false},
      {0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScreenSizes sizes = ScreenSizes::of(c.width, c.height);
    EXPECT_EQ(sizes.buttonWidth, c.buttonWidth);
    EXPECT_EQ(sizes.buttonHeight, c.buttonHeight);
    EXPECT_EQ(sizes.dialogWidth, c.dialogWidth);
    EXPECT_EQ(sizes.portrait, c.portrait);
    EXPECT_DOUBLE_EQ(sizes.unit, ScreenSizes::unitOf(c.width, c.height));
  }
  EXPECT_DOUBLE_EQ(ScreenSizes::unitOf(1920, 1080), 1440.0);
}
