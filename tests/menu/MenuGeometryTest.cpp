/*
 * Checks the pixel layout of the menu bar and its windows as plain arithmetic, without a device or
 * skin. Screen size, bar height and orientation go into the menugeometry functions, and the
 * returned rectangles are compared with exact numbers. Landscape has one bar of ten keys at the
 * bottom; portrait splits them into two rows of five with the panels between.
 */
#include "menuGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rect = irr::core::rect<int>;

// The left edge of the first key, then the right edge of each key up to and including index to: n
// keys give n + 1 numbers.
std::vector<int> xBounds(const menugeometry::Bar& bar, int from, int to) {
  std::vector<int> bounds = {bar.keys[static_cast<size_t>(from)].UpperLeftCorner.X};
  for (int i = from; i <= to; ++i) bounds.push_back(bar.keys[static_cast<size_t>(i)].LowerRightCorner.X);
  return bounds;
}

TEST(MenuGeometry, LandscapeBarFillsTheBottomEdgeInTenths) {
  const menugeometry::Bar bar = menugeometry::bar(1920, 1080, 71, false);
  EXPECT_EQ(bar.barTop, 1009);
  EXPECT_EQ(bar.panelTop, 0);
  EXPECT_EQ(xBounds(bar, 0, 9), (std::vector<int>{0, 192, 384, 576, 768, 960, 1152, 1344, 1536, 1728, 1920}));
  for (const Rect& key : bar.keys) {
    EXPECT_EQ(key.UpperLeftCorner.Y, 1009);
    EXPECT_EQ(key.LowerRightCorner.Y, 1080);
  }
  // The previews mirror each other about X = 1344, where keys[6] meets keys[7]: 20 pixels to
  // either side, and 6 pixels clear of the bar's top and bottom.
  EXPECT_EQ(bar.nextPreview, Rect(1364, 1015, 1468, 1074));
  EXPECT_EQ(bar.previousPreview, Rect(1220, 1015, 1324, 1074));
}

TEST(MenuGeometry, PortraitHasATopAndABottomBarInFifths) {
  const menugeometry::Bar bar = menugeometry::bar(1080, 1920, 71, true);
  EXPECT_EQ(bar.panelTop, 71);
  EXPECT_EQ(bar.barTop, 1849);
  const std::vector<int> fifths = {0, 216, 432, 648, 864, 1080};
  EXPECT_EQ(xBounds(bar, 0, 4), fifths);
  EXPECT_EQ(xBounds(bar, 5, 9), fifths);
  EXPECT_EQ(bar.keys[0], Rect(0, 0, 216, 71));
  EXPECT_EQ(bar.keys[9], Rect(864, 1849, 1080, 1920));
}

// The right half is measured from W: W - 0.3W is 119 for W = 170, where 0.7W would give 118.
TEST(MenuGeometry, RightHalfIsMeasuredFromTheWidth) {
  const menugeometry::Bar bar = menugeometry::bar(170, 100, 20, false);
  EXPECT_EQ(bar.keys[6].LowerRightCorner.X, 119);
  EXPECT_EQ(bar.keys[7].UpperLeftCorner.X, 119);
}

TEST(MenuGeometry, FlightPlanTextNeedsNineTenthsOfItsButton) {
  struct Case {
    int width;
    bool portrait;
    int textWidth;
    bool fits;
  } cases[] = {
      {1920, false, 172, true},   // 0.9 x 192 = 172.8 rounds to 173
      {1920, false, 174, false},  // narrower than the text: "FPL"
      {1080, true, 194, true},    // 0.9 x 216 = 194.4
      {1080, true, 195, false},
  };
  // Portrait divides the width by five instead of ten, so the narrower 1080 screen has the wider
  // button, 216 against 192.
  for (const Case& c : cases)
    EXPECT_EQ(menugeometry::flightPlanTextFits(c.width, c.portrait, c.textWidth), c.fits) << c.width << " " << c.textWidth;
}

TEST(MenuGeometry, WindowsOfALandscapeScreen) {
  const menugeometry::Windows w = menugeometry::windows(1920, 1080, 71, 546, false);
  // 566 wide, 20 more than the 546 passed in. Its right and bottom edges stop one pixel short of
  // the screen edge and the bar top, while playback and menu reach them.
  EXPECT_EQ(w.side, Rect(1354, 0, 1919, 1008));
  EXPECT_EQ(w.playback, Rect(1354, 766, 1920, 1009));
  EXPECT_EQ(w.flightPlan, Rect(0, 0, 566, 1008));
  EXPECT_EQ(w.menu, Rect(1416, 0, 1920, 1009));
  EXPECT_EQ(w.altimeter, Rect(288, 162, 1632, 918));
}

TEST(MenuGeometry, PortraitWindowsLieBetweenTheBars) {
  const menugeometry::Windows w = menugeometry::windows(1080, 1920, 71, 546, true);
  EXPECT_EQ(w.side, Rect(514, 71, 1079, 1848));
  EXPECT_EQ(w.flightPlan, Rect(0, 71, 566, 1848));
  // Full width here, with a fifth of the height left free above and below; landscape leaves 15% on
  // all four sides.
  EXPECT_EQ(w.altimeter, Rect(0, 384, 1080, 1536));
  EXPECT_EQ(w.menu, Rect(540, 769, 1080, 1849));
}

}  // namespace
