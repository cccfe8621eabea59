/*
 * Checks the arithmetic of the panel layout on plain numbers: rounding to pixels, bringing
 * rectangles back onto the page, finding neighbouring edges, arrow buttons, drags, taps and
 * percent texts. Rectangles are fractions of the page with y growing downwards, and a PageArea
 * gives the width, top and height that turn them into pixels. Sanitizing is the rule the others
 * lean on: dragged rectangles come back already sanitized, while arrow buttons return the bare
 * result.
 */
#include "panelLayoutGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LayoutRect box(double sx, double sy, double tx, double ty) { return LayoutRect(sx, sy, tx, ty); }

// Compares with a tolerance, since sums such as 0.7 - 0.01 are not exact in binary. The label
// names the table row that failed.
void expectRect(const LayoutRect& actual, const LayoutRect& expected, const std::string& label) {
  EXPECT_NEAR(actual.UpperLeftCorner.X, expected.UpperLeftCorner.X, 1e-9) << label;
  EXPECT_NEAR(actual.UpperLeftCorner.Y, expected.UpperLeftCorner.Y, 1e-9) << label;
  EXPECT_NEAR(actual.LowerRightCorner.X, expected.LowerRightCorner.X, 1e-9) << label;
  EXPECT_NEAR(actual.LowerRightCorner.Y, expected.LowerRightCorner.Y, 1e-9) << label;
}

TEST(PanelLayoutGeometry, PixelsRoundHalvesAwayFromZeroAndStartAtThePageAreasTop) {
  EXPECT_EQ(nearestInteger(2.5), 3);
  EXPECT_EQ(nearestInteger(2.49), 2);
  EXPECT_EQ(nearestInteger(-2.5), -3);
  EXPECT_EQ(nearestInteger(-2.49), -2);
  // 1000 wide, page area from 50 over 601 pixels.
  const PageArea area{1000, 50, 601};
  // Halves go up here: x is 0.0005 * 1000 = 0.5, which becomes 1, and the top is 50 + 0.5 * 601 =
  // 350.5, which becomes 351. The bottom is 50 + 601 = 651.
  EXPECT_EQ(toPixelRect(box(0.0005, 0.5, 0.5, 1), area), irr::core::rect<int>(1, 351, 500, 651));
}

TEST(PanelLayoutGeometry, SanitizingBringsEveryRectangleBackOntoThePage) {
  struct Case {
    const char* what;
    LayoutRect in;
    LayoutRect out;
  };
  // Crossed corners end up 0.01 apart, measured from the lower-right one: 0.2 to 0.1 becomes 0.09
  // to 0.1, while 0.2 to -0.3 becomes -0.31 to -0.3 and is then moved to 0 to 0.01. A rectangle
  // that fits keeps its size when moved, so 0.7 to 1.1 becomes 0.6 to 1. At 1e300 a double cannot
  // hold a difference of 0.01, so the last row shows that the smallest size is still reached on
  // the page.
  const Case cases[] = {
      {"on the page it stays", box(0.2, 0.3, 0.6, 0.7), box(0.2, 0.3, 0.6, 0.7)},
      {"moved 0.3 past the left edge it keeps its width", box(-0.1, 0.3, 0.3, 0.7), box(0, 0.3, 0.4, 0.7)},
      {"moved past the right edge", box(0.7, 0.3, 1.1, 0.7), box(0.6, 0.3, 1, 0.7)},
      {"moved past the top and the bottom", box(0.2, -0.2, 0.6, 0.2), box(0.2, 0, 0.6, 0.4)},
      {"moved past the bottom", box(0.2, 0.8, 0.6, 1.3), box(0.2, 0.5, 0.6, 1)},
      {"lower-right corner dragged left of the upper-left", box(0.2, 0.3, 0.1, 0.7), box(0.09, 0.3, 0.1, 0.7)},
      {"and on past the page's left edge", box(0.2, 0.3, -0.3, 0.7), box(0, 0.3, 0.01, 0.7)},
      {"upper-left corner dragged below the lower-right", box(0.2, 0.9, 0.6, 0.7), box(0.2, 0.69, 0.6, 0.7)},
      {"within the tolerance", box(-5e-8, 0.3, 0.6, 0.7), box(0, 0.3, 0.6, 0.7)},
      // A corner dragged past the far edge makes the panel wider or higher than the page: moving it
      // back whole would leave its other edge off the page, so it is cut to the page instead.
      {"wider than the page", box(0.2, 0.3, 1.5, 0.7), box(0, 0.3, 1, 0.7)},
      {"wider than the page to the left", box(-0.6, 0.3, 0.6, 0.7), box(0, 0.3, 1, 0.7)},
      {"higher than the page", box(0.2, 0.5, 0.6, 1.8), box(0.2, 0, 0.6, 1)},
      {"too far out to keep one step apart", box(1e300, 0.3, -1e300, 0.7), box(0, 0.3, 0.01, 0.7)},
  };
  for (const Case& c : cases) {
    LayoutRect r = c.in;
    sanitizeLayoutRect(r);
    expectRect(r, c.out, c.what);
    // Whatever sanitizing produces must also pass the validity check, so the two functions have to
    // agree on the smallest size and the tolerance.
    EXPECT_TRUE(isValidLayoutRect(r)) << c.what;
  }
}

TEST(PanelLayoutGeometry, ARectangleIsValidWhenAtLeastOnePercentEachWayAndOnThePage) {
  EXPECT_TRUE(isValidLayoutRect(box(0, 0, 1, 1)));
  // Exactly 0.01 each way is enough, whereas the width of 0.005 below is not.
  EXPECT_TRUE(isValidLayoutRect(box(0.5, 0.5, 0.51, 0.51)));
  // Overshooting the page by 5e-8 is tolerated; overshooting by 0.01, as in the later lines, is
  // not.
  EXPECT_TRUE(isValidLayoutRect(box(-5e-8, 0, 1.00000005, 1)));
  EXPECT_FALSE(isValidLayoutRect(box(0.5, 0, 0.505, 1)));
  // The corners are crossed here, 0.5 down to 0.495, which counts as too low and not as a height
  // of 0.005.
  EXPECT_FALSE(isValidLayoutRect(box(0, 0.5, 1, 0.495)));
  EXPECT_FALSE(isValidLayoutRect(box(-0.01, 0, 0.5, 1)));
  EXPECT_FALSE(isValidLayoutRect(box(0, 0, 1.01, 1)));
  EXPECT_FALSE(isValidLayoutRect(box(0, 0, 0.5, 1.5)));
}

TEST(PanelLayoutGeometry, TheSnapSearchWalksFromEdgeToEdgeOfTheOtherPanels) {
  // The selected panel (index 1) is passed over; the others have x edges 0.1, 0.5 and 0.3, 0.8.
  const std::vector<LayoutRect> page = {box(0.1, 0, 0.5, 1), box(0.7, 0.2, 0.9, 0.4), box(0.3, 0.5, 0.8, 1)};
  // The last argument picks the direction, true towards smaller values, and the one before it is
  // the answer when no panel edge lies further that way. Feeding each answer back in walks 0.7,
  // 0.5, 0.3, 0.1 and finally 0, the page edge.
  EXPECT_DOUBLE_EQ(findClosestEdge(0.7, page, 1, getXCoords, 0, true), 0.5);
  EXPECT_DOUBLE_EQ(findClosestEdge(0.5, page, 1, getXCoords, 0, true), 0.3);
  EXPECT_DOUBLE_EQ(findClosestEdge(0.3, page, 1, getXCoords, 0, true), 0.1);
  EXPECT_DOUBLE_EQ(findClosestEdge(0.1, page, 1, getXCoords, 0, true), 0);
  EXPECT_DOUBLE_EQ(findClosestEdge(0.7, page, 1, getXCoords, 1, false), 0.8);
  EXPECT_DOUBLE_EQ(findClosestEdge(0.8, page, 1, getXCoords, 1, false), 1);
  // An edge within 1e-5 counts as touching and is passed over.
  EXPECT_DOUBLE_EQ(findClosestEdge(0.500005, page, 1, getXCoords, 0, true), 0.3);
  // The selected panel's own edges never count.
  EXPECT_DOUBLE_EQ(findClosestEdge(0.35, page, 1, getYCoords, 1, false), 0.5);
  // Passing over panel 0 instead lets panel 1 count, and its lower edge at 0.4 is nearer to 0.35
  // than the 0.5 of the third panel.
  EXPECT_DOUBLE_EQ(findClosestEdge(0.35, page, 0, getYCoords, 1, false), 0.4);
  // Alone on the page, the page edge.
  EXPECT_DOUBLE_EQ(findClosestEdge(0.35, {box(0.2, 0.2, 0.6, 0.6)}, 0, getYCoords, 0, true), 0);
}

TEST(PanelLayoutGeometry, ArrowButtonsStepOrJumpAnEdgeOrTheWholePanel) {
  // The selected panel is the second of the page; another panel's right edge is at 0.5.
  const LayoutRect selected = box(0.7, 0.2, 0.9, 0.4);
  const std::vector<LayoutRect> page = {box(0.1, 0.1, 0.5, 0.3), selected};
  struct Case {
    const char* id;
    LayoutRect expected;
  };
  // A single direction letter at the end steps by 0.01 and a doubled one jumps to the next edge in
  // that direction. No corner order is kept: leftrr finds no panel edge right of 0.7 and goes to
  // the page edge 1, past the panel's own right edge at 0.9. For movell the left edge would move
  // 0.2 to reach 0.5 and the right edge 0.4, so the panel moves by 0.2.
  const Case cases[] = {
      {"leftl", box(0.69, 0.2, 0.9, 0.4)},   {"leftr", box(0.71, 0.2, 0.9, 0.4)},
      {"rightl", box(0.7, 0.2, 0.89, 0.4)},  {"rightr", box(0.7, 0.2, 0.91, 0.4)},
      {"topl", box(0.7, 0.19, 0.9, 0.4)},    {"topr", box(0.7, 0.21, 0.9, 0.4)},
      {"bottoml", box(0.7, 0.2, 0.9, 0.39)}, {"bottomr", box(0.7, 0.2, 0.9, 0.41)},
      {"movel", box(0.69, 0.2, 0.89, 0.4)},  {"mover", box(0.71, 0.2, 0.91, 0.4)},
      {"moveu", box(0.7, 0.19, 0.9, 0.39)},  {"moved", box(0.7, 0.21, 0.9, 0.41)},
      {"leftll", box(0.5, 0.2, 0.9, 0.4)},   {"leftrr", box(1, 0.2, 0.9, 0.4)},
      {"rightll", box(0.7, 0.2, 0.5, 0.4)},  {"rightrr", box(0.7, 0.2, 1, 0.4)},
      {"topll", box(0.7, 0.1, 0.9, 0.4)},    {"toprr", box(0.7, 0.3, 0.9, 0.4)},
      {"bottomll", box(0.7, 0.2, 0.9, 0.3)}, {"bottomrr", box(0.7, 0.2, 0.9, 1)},
      // Whole-panel jumps take the smaller of the two moves that make an edge meet the nearest.
      {"movell", box(0.5, 0.2, 0.7, 0.4)},   {"moverr", box(0.8, 0.2, 1, 0.4)},
      {"moveuu", box(0.7, 0.1, 0.9, 0.3)},   {"movedd", box(0.7, 0.3, 0.9, 0.5)},
  };
  for (const Case& c : cases) {
    LayoutRect r = selected;
    // Asserted, because a rectangle that no button has changed would only add a misleading second
    // failure.
    ASSERT_TRUE(applyArrowButton(c.id, r, page, 1)) << c.id;
    expectRect(r, c.expected, c.id);
  }
  LayoutRect r = selected;
  // An id that is no arrow is answered with false and must leave the rectangle as it was, so a
  // caller can try it on any button.
  EXPECT_FALSE(applyArrowButton("bclose", r, page, 1));
  expectRect(r, selected, "no arrow");
}

TEST(PanelLayoutGeometry, AloneOnThePageJumpsGoToThePageEdges) {
  const std::vector<LayoutRect> page = {box(0.2, 0.2, 0.6, 0.6)};
  LayoutRect r = page[0];
  // The presses add up in r while page keeps the stored rectangle. That does not disturb the
  // search, since the selected panel at index 0 is passed over.
  applyArrowButton("leftll", r, page, 0);
  applyArrowButton("rightrr", r, page, 0);
  expectRect(r, box(0, 0.2, 1, 0.6), "edges");
  r = page[0];
  // The left edge is 0.2 from the page edge and the right edge 0.6, so the smaller move wins and
  // the width of 0.4 is kept.
  applyArrowButton("movell", r, page, 0);
  expectRect(r, box(0, 0.2, 0.4, 0.6), "whole");
  // A second press from an edge of another panel goes on to the next edge further out.
  const std::vector<LayoutRect> two = {box(0.1, 0, 0.5, 1), box(0.7, 0, 0.9, 1)};
  r = two[1];
  applyArrowButton("leftll", r, two, 1);
  applyArrowButton("leftll", r, two, 1);
  EXPECT_DOUBLE_EQ(r.UpperLeftCorner.X, 0.1);
}

TEST(PanelLayoutGeometry, DragsMoveTheWholePanelOrTheCornerOnTheSideOfItsCentre) {
  // The rows 100 and 301 halve to 200 in whole numbers, so row 201 already belongs to the lower
  // corners. Corners are numbered 0 upper left, 1 upper right, 2 lower left and 3 lower right, and
  // points outside the panel choose one as well.
  const irr::core::rect<int> pixels(200, 100, 600, 301);
  // Centre (400, 200); the centre lines belong to the upper and left corners.
  EXPECT_EQ(dragCorner(pixels, 400, 200, 1000, 700), 0);
  EXPECT_EQ(dragCorner(pixels, 401, 10, 1000, 700), 1);
  EXPECT_EQ(dragCorner(pixels, 10, 201, 1000, 700), 2);
  EXPECT_EQ(dragCorner(pixels, 900, 650, 1000, 700), 3);
  // A point off the screen to the left and below the centre falls through to the lower right.
  EXPECT_EQ(dragCorner(pixels, -5, 650, 1000, 700), 3);

  const LayoutRect stored = box(0.2, 0.2, 0.6, 0.6);
  expectRect(draggedRect(stored, true, 0, -0.3, 0), box(0, 0.2, 0.4, 0.6), "whole, 0.3 left");
  // When the whole panel is dragged the corner number has no influence, which is why 3 is given
  // here and 0 above. Moving by 0.5 would give 0.7 to 1.1, and the result is brought back to 0.6
  // to 1.
  expectRect(draggedRect(stored, true, 3, 0.5, 0), box(0.6, 0.2, 1, 0.6), "whole, 0.5 right");
  expectRect(draggedRect(stored, false, 0, 0.1, 0.1), box(0.3, 0.3, 0.6, 0.6), "upper left");
  expectRect(draggedRect(stored, false, 1, 0.1, 0.1), box(0.2, 0.3, 0.7, 0.6), "upper right");
  expectRect(draggedRect(stored, false, 2, 0.1, 0.1), box(0.3, 0.2, 0.6, 0.7), "lower left");
  // The corner goes from 0.6 to 0.1, left of the upper-left one at 0.2, so the left edge follows
  // to 0.09. The rows after it end at -0.3 and 1.5 before they are brought back onto the page.
  expectRect(draggedRect(stored, false, 3, -0.5, 0), box(0.09, 0.2, 0.1, 0.6), "lower right past the upper left");
  expectRect(draggedRect(stored, false, 3, -0.9, 0), box(0, 0.2, 0.01, 0.6), "and past the page edge");
  expectRect(draggedRect(stored, false, 3, 0.9, 0), box(0, 0.2, 1, 0.6), "past the far edge");
}

TEST(PanelLayoutGeometry, ATapSelectsTheSmallestPanelUnderIt) {
  const PageArea area{1000, 0, 600};
  // In pixels the second panel covers 400 to 600 by 240 to 360 and the third 450 to 650 by 270 to
  // 390. The point (500, 300) lies in both, (640, 380) in the third but not the second, and row
  // 650 is below the page area, so nothing is picked there.
  const std::vector<LayoutRect> page = {box(0, 0, 1, 1), box(0.4, 0.4, 0.6, 0.6), box(0.45, 0.45, 0.65, 0.65),
                                        box(0.9, 0.9, 1, 1)};
  EXPECT_EQ(pickPanel(page, 500, 300, area, 700), 1);  // of two equal, the first
  EXPECT_EQ(pickPanel(page, 640, 380, area, 700), 2);
  EXPECT_EQ(pickPanel(page, 100, 100, area, 700), 0);
  EXPECT_EQ(pickPanel(page, 900, 540, area, 700), 3);  // edges included
  EXPECT_EQ(pickPanel(page, 500, 650, area, 700), -1);
  EXPECT_EQ(pickPanel({}, 500, 300, area, 700), -1);
}

TEST(PanelLayoutGeometry, NumericBoxesShowPercentWithTwoDecimals) {
  EXPECT_EQ(percentText(0.125), L"12.50");
  EXPECT_EQ(percentText(1), L"100.00");
  EXPECT_EQ(percentText(0), L"0.00");
  EXPECT_DOUBLE_EQ(fractionOfPercentText(L"40"), 0.4);
  // Text after the number is ignored, and text without a number counts as 0 instead of being
  // reported.
  EXPECT_DOUBLE_EQ(fractionOfPercentText(L"12.5 %"), 0.125);
  EXPECT_DOUBLE_EQ(fractionOfPercentText(L"abc"), 0);
  EXPECT_DOUBLE_EQ(fractionOfPercentText(L""), 0);
}

}  // namespace
