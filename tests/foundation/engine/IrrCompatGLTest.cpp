#include "GLTestWindow.h"

#include <IVideoDriver.h>

#include <gtest/gtest.h>

using namespace irr;

// The frame read-back every drawing test relies on: a cleared frame reads back with its colour.
TEST(IrrCompatGL, ClearedFrameReadsBack) {
  GLTestWindow window(64, 48);
  ASSERT_TRUE(window.ok());
  window.beginFrame(video::SColor(255, 200, 40, 10));
  window.driver()->draw2DRectangle(video::SColor(255, 0, 255, 0), core::recti(10, 10, 20, 20));
  window.endFrame();
  ASSERT_EQ(window.frameSize(), core::dimension2du(64, 48));
  const video::SColor bg = window.pixel(2, 2);
  EXPECT_EQ(bg.getRed(), 200u);
  EXPECT_EQ(bg.getGreen(), 40u);
  EXPECT_EQ(bg.getBlue(), 10u);
  const video::SColor fill = window.pixel(15, 15);
  EXPECT_EQ(fill.getGreen(), 255u);
  EXPECT_EQ(fill.getRed(), 0u);
}
