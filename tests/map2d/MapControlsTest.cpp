#include "Map2DView.h"
#include "MapControls.h"

#include <gtest/gtest.h>

namespace {

using irr::core::rect;

TEST(MapControls, TheScaleBarTakesTheClosestValueOfItsTable) {
  const struct {
    double wanted;
    double value;
  } cases[] = {{0.05, 0.1}, {0.1, 0.1},  {0.74, 0.5}, {0.75, 0.5}, {0.76, 1},
               {3.4, 2},    {3.6, 5},    {999, 1000}, {5000, 1000}};
  for (const auto& entry : cases) EXPECT_EQ(MapControls::scaleBarValue(entry.wanted), entry.value) << entry.wanted;
}

TEST(MapControls, TheScaleBarsLabel) {
  EXPECT_EQ(MapControls::scaleBarLabel(5, false), L"5 NM");
  EXPECT_EQ(MapControls::scaleBarLabel(0.2, false), L"0.2 NM");
  EXPECT_EQ(MapControls::scaleBarLabel(1, true), L"1.0 km");
  EXPECT_EQ(MapControls::scaleBarLabel(200, true), L"200 km");
}

// Button width 100 on a 600 x 400 panel: the compass is a 60-pixel square in the bottom-left
// corner, above the read-out's reserve; the lock button sits on it, the centre button on that.
TEST(MapControls, TheCompassAndTheButtonsAboveIt) {
  MapControls::Frame frame;
  frame.width = 600;
  frame.height = 400;
  frame.buttonWidth = 100;
  frame.viewMode = Map2DView::FREE;
  frame.readOutReserve = 45;
  frame.offsetLongitude = 0.1;
  frame.offsetLatitude = 0.1;
  MapControls::Areas areas = MapControls::layout(frame);
  EXPECT_EQ(areas.compass, rect<int>(0, 295, 60, 355));
  EXPECT_EQ(areas.lock, rect<int>(0, 235, 60, 295));
  EXPECT_EQ(areas.centre, rect<int>(0, 175, 60, 235));

  // An offset along one axis only (a map dragged sideways) shows it too; none shows none.
  frame.offsetLatitude = 0;
  EXPECT_EQ(MapControls::layout(frame).centre, rect<int>(0, 175, 60, 235));
  frame.offsetLongitude = 0;
  frame.offsetLatitude = 0.1;
  EXPECT_EQ(MapControls::layout(frame).centre, rect<int>(0, 175, 60, 235));
  frame.offsetLatitude = 0;
  EXPECT_EQ(MapControls::layout(frame).centre.getWidth(), 0);
  // Track up: neither lock nor centre button.
  frame.viewMode = Map2DView::TRACK_UP;
  frame.offsetLatitude = 0.1;
  areas = MapControls::layout(frame);
  EXPECT_EQ(areas.lock.getWidth(), 0);
  EXPECT_EQ(areas.centre.getWidth(), 0);
  // The modern skin: squares of half a button width, inset by a tenth of it.
  frame.modernSkin = true;
  frame.readOutReserve = 0;
  frame.viewMode = Map2DView::NORTH_UP;
  areas = MapControls::layout(frame);
  EXPECT_EQ(areas.compass, rect<int>(10, 340, 60, 390));
  EXPECT_EQ(areas.lock, rect<int>(10, 280, 60, 330));
}

TEST(MapControls, TheReadOutNeedsFreeModeAndThreeAndAHalfButtonWidths) {
  EXPECT_TRUE(MapControls::readOutShown(Map2DView::FREE, 351, 100));
  EXPECT_FALSE(MapControls::readOutShown(Map2DView::FREE, 350, 100));
  EXPECT_TRUE(MapControls::readOutShown(Map2DView::DRAGGING, 600, 100));
  EXPECT_FALSE(MapControls::readOutShown(Map2DView::NORTH_UP, 600, 100));
}

}  // namespace
