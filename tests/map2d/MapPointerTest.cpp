#include "DiagnosticsCapture.h"
#include "IrrCompat.h"
#include "ManualClock.h"
#include "MapPointer.h"
#include "MapTesting.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using irr::core::vector2d;

irr::SEvent mouse(irr::EMOUSE_INPUT_EVENT kind, int x, int y, bool held) {
  irr::SEvent event;
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = kind;
  event.MouseInput.X = x;
  event.MouseInput.Y = y;
  event.MouseInput.Wheel = 0;
  event.MouseInput.Shift = event.MouseInput.Control = false;
  event.MouseInput.ButtonStates = held ? irr::EMBSM_LEFT : 0;
  return event;
}

irr::SEvent touch(int id, int x, int y, irrcompat::TouchAction action) {
  irrcompat::TouchEvent t;
  t.id = id;
  t.x = x;
  t.y = y;
  t.action = action;
  return irrcompat::makeTouchEvent(t);
}

// A 600-pixel square map over Frankfurt, half a degree of latitude high, on a 1920 x 1080 screen
// (screen unit 1440 pixels), driven by the settable clock.
class MapPointerTest : public ::testing::Test {
 protected:
  MapPointerTest() : view(&screen.context, 0.05), pointer(view, host()) { view.look(600, {8.5, 50.0}, 0.5); }

  MapPointer::Host host() {
    MapPointer::Host h;
    h.requestRerender = [this] { ++rerenders; };
    h.postponeRerender = [] {};
    h.longPress = [this](const ChartPosition& at) { longPresses.push_back(at); };
    h.guiFocused = [] { return false; };
    h.windowVisible = [this] { return windowShown; };
    h.setInterestingPoint = [](const ChartPosition&) {};
    h.requestNorthTrackUp = [this](bool northUp) { orientations.push_back(northUp); };
    h.toggleLock = [this] { ++lockToggles; };
    return h;
  }

  void press(int x, int y) { pointer.processEvent(mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y, true)); }
  void move(int x, int y) { pointer.processEvent(mouse(irr::EMIE_MOUSE_MOVED, x, y, true)); }
  void release(int x, int y) { pointer.processEvent(mouse(irr::EMIE_LMOUSE_LEFT_UP, x, y, false)); }
  void tap(int x, int y) {
    press(x, y);
    clock.advanceMs(100);
    release(x, y);
  }
  // A frame that reads its input after the milliseconds and draws at once: the map's tick ends it.
  void tickAfter(uint64_t ms) {
    clock.advanceMs(ms);
    markFrameInput();
    pointer.tick(false);
  }

  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  NullScreen screen;
  ViewOnly view;
  MapPointer pointer;
  int rerenders = 0;
  bool windowShown = false;
  std::vector<ChartPosition> longPresses;
  std::vector<bool> orientations;
  int lockToggles = 0;
};

TEST_F(MapPointerTest, AFirstTapFreesTheMapAndASecondCentresTheTappedPoint) {
  tap(400, 300);
  EXPECT_EQ(view.viewMode, Map2DView::FREE);
  EXPECT_EQ(view.mapOffset.longitude, 0);
  EXPECT_FALSE(pointer.centering);
  tap(400, 200);
  EXPECT_TRUE(pointer.centering);
  tickAfter(150);
  EXPECT_GT(view.mapOffset.longitude, 0);
  tickAfter(200);
  EXPECT_FALSE(pointer.centering);
  EXPECT_NEAR(view.mapOffset.longitude, 100.0 / 600 * view.lonSpan, 1e-12);
  EXPECT_NEAR(view.mapOffset.latitude, 100.0 / 600 * view.latSpan, 1e-12);
}

// A pan moves the map by the pointer's travel; a release held for a second pans though nothing
// moved, and starts no centring.
TEST_F(MapPointerTest, APanMovesTheMapByThePointersTravel) {
  press(300, 300);
  EXPECT_EQ(view.viewMode, Map2DView::DRAGGING);
  clock.advanceMs(500);
  move(200, 350);
  EXPECT_NEAR(view.dragOffset.longitude, 100.0 / 600 * view.lonSpan, 1e-12);
  clock.advanceMs(1000);
  release(200, 350);
  EXPECT_EQ(view.viewMode, Map2DView::FREE);
  EXPECT_EQ(view.followMode, Map2DView::NORTH_UP);
  EXPECT_NEAR(view.mapOffset.longitude, 100.0 / 600 * view.lonSpan, 1e-12);
  EXPECT_NEAR(view.mapOffset.latitude, 50.0 / 600 * view.latSpan, 1e-12);
  const ChartPosition panned = view.mapOffset;
  press(300, 300);
  clock.advanceMs(1000);
  release(300, 300);
  EXPECT_FALSE(pointer.centering);
  EXPECT_EQ(view.mapOffset.longitude, panned.longitude);
  // Five seconds after the last interaction the map follows the aircraft again.
  tickAfter(4900);
  EXPECT_EQ(view.viewMode, Map2DView::FREE);
  tickAfter(200);
  EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);
}

// After a quick pan the map moves on, slowing down, for at most a second; a fast pointer is
// clamped to one screen unit per second on each axis.
TEST_F(MapPointerTest, AQuickPanFlingsTheMapOnForASecond) {
  press(500, 300);
  clock.advanceMs(50);
  move(100, 300);  // 8,000 pixels per second
  clock.advanceMs(5);
  release(100, 300);
  const double released = view.mapOffset.longitude;
  tickAfter(0);
  EXPECT_TRUE(pointer.flinging);
  tickAfter(495);
  // Clamped to 1440 pixels per second, decaying linearly to 0 within a second of the last sample.
  EXPECT_NEAR(view.mapOffset.longitude - released, 1440 * (0.5 - 0.125) / 600 * view.lonSpan, 1e-9);
  tickAfter(500);
  EXPECT_FALSE(pointer.flinging);

  // Slow: (1 - dt) * speed stays below 144 pixels per second.
  press(300, 300);
  clock.advanceMs(1000);
  move(290, 300);
  clock.advanceMs(20);
  release(290, 300);
  tickAfter(0);
  EXPECT_FALSE(pointer.flinging);
}

TEST_F(MapPointerTest, TwoFingersZoomByHalfTheChangeOfTheirDistanceAndPanPastAThreshold) {
  const double zoom = view.pixelsPerMeter;
  pointer.processEvent(touch(0, 200, 300, irrcompat::TouchAction::Pressed));
  pointer.processEvent(touch(1, 400, 300, irrcompat::TouchAction::Pressed));
  EXPECT_FALSE(pointer.pointerEnabled);
  press(300, 300);  // mouse events are ignored meanwhile
  EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);
  pointer.processEvent(touch(1, 600, 300, irrcompat::TouchAction::Moved));
  EXPECT_NEAR(view.pixelsPerMeter, zoom * 1.5, 1e-12);
  EXPECT_FALSE(pointer.pinchPanning);  // the midpoint moved 100 pixels, not more than 144
  pointer.processEvent(touch(0, 400, 300, irrcompat::TouchAction::Moved));
  EXPECT_TRUE(pointer.pinchPanning);
  pointer.processEvent(touch(0, 420, 300, irrcompat::TouchAction::Moved));
  EXPECT_LT(view.dragOffset.longitude, 0);
  pointer.processEvent(touch(0, 420, 300, irrcompat::TouchAction::Released));
  EXPECT_FALSE(pointer.pointerEnabled);
  EXPECT_LT(view.mapOffset.longitude, 0);
  EXPECT_EQ(view.dragOffset.longitude, 0);
  pointer.processEvent(touch(1, 600, 300, irrcompat::TouchAction::Released));
  EXPECT_TRUE(pointer.pointerEnabled);
  EXPECT_EQ(rerenders, 1);
  EXPECT_EQ(diagnostics.take(), "0\n1\n");
}

TEST_F(MapPointerTest, InTrackUpTwoFingersZoomButNeverPan) {
  view.viewMode = Map2DView::TRACK_UP;
  pointer.processEvent(touch(0, 200, 300, irrcompat::TouchAction::Pressed));
  pointer.processEvent(touch(1, 400, 300, irrcompat::TouchAction::Pressed));
  pointer.processEvent(touch(0, 500, 500, irrcompat::TouchAction::Moved));
  EXPECT_FALSE(pointer.pinchPanning);
  EXPECT_EQ(view.dragOffset.longitude, 0);
  press(300, 300);
  release(300, 300);
  EXPECT_EQ(view.viewMode, Map2DView::TRACK_UP);
}

TEST_F(MapPointerTest, TheZoomStrip) {
  // 40 pixels wide, from y 100 to 500: squares of 40 at both ends.
  pointer.setZoomStrip({560, 100, 600, 500});
  const struct {
    int pressY;
    int releaseY;
    double factor;
  } cases[] = {{110, 110, 1.5},
               {490, 490, 0.6666666666666666},
               {300, 300, 1.0},
               // Moved by more than the tap tolerance (14.4 pixels): the drag zooms, the release not.
               {110, 125, std::pow(7.5, -15.0 / 600)}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.pressY);
    const double zoom = view.pixelsPerMeter;
    press(580, entry.pressY);
    if (entry.releaseY != entry.pressY) move(580, entry.releaseY);
    release(580, entry.releaseY);
    EXPECT_NEAR(view.pixelsPerMeter / zoom, entry.factor, 1e-12);
    EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);  // the strip does not pan
  }
  const double zoom = view.pixelsPerMeter;
  pointer.setZoomStrip({560, 0, 600, 600});
  press(580, 0);
  move(580, 600);  // one panel height down
  release(580, 600);
  EXPECT_NEAR(view.pixelsPerMeter, zoom / 7.5, 1e-9 * zoom);
}

TEST_F(MapPointerTest, AZoomOutOfRangeIsRefused) {
  const double zoom = view.pixelsPerMeter, span = view.lonSpan;
  for (const double value : {0.00124, 1.26}) {
    pointer.modifyZoom(value, true, false);
    EXPECT_EQ(view.pixelsPerMeter, zoom);
    EXPECT_EQ(view.lonSpan, span);
  }
  EXPECT_EQ(rerenders, 0);
  pointer.modifyZoom(0.5, true, true);
  EXPECT_EQ(view.pixelsPerMeter, zoom * 0.5);
  EXPECT_EQ(rerenders, 1);
}

// "gotoPos" centres the map on the point the short way round, also across the antimeridian.
TEST_F(MapPointerTest, PanelEventsGoToAPositionAndZoom) {
  view.aircraftPosition = {179.5, -17.0};
  pointer.processPanelEvent("gotoPos", {{"longitude", "-179.5"}});
  EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);
  pointer.processPanelEvent("gotoPos", {{"longitude", "-179.5"}, {"latitude", "-18"}});
  EXPECT_EQ(view.viewMode, Map2DView::FREE);
  EXPECT_NEAR(view.mapOffset.longitude, 1.0, 1e-9);
  EXPECT_NEAR(view.mapOffset.latitude, -1.0, 1e-9);
  view.viewMode = Map2DView::TRACK_UP;
  pointer.processPanelEvent("gotoPos", {{"longitude", "170"}, {"latitude", "-18"}});
  EXPECT_NEAR(view.mapOffset.longitude, 1.0, 1e-9);

  const double zoom = view.pixelsPerMeter;
  pointer.processPanelEvent("zoom", {{"increment", "0"}});
  EXPECT_NEAR(view.pixelsPerMeter, zoom * 0.6666666666666666, 1e-15);
  pointer.processPanelEvent("zoom", {{"increment", "1"}});
  EXPECT_NEAR(view.pixelsPerMeter, zoom, 1e-15);
  windowShown = true;
  pointer.processPanelEvent("zoom", {{"increment", "1"}});
  EXPECT_NEAR(view.pixelsPerMeter, zoom, 1e-15);
}

// A press is long once it was still held when the input of a frame that began past the second was
// read. A frame that draws for over a second while the release waits in the queue leaves a tap.
TEST_F(MapPointerTest, APressHeldStillForASecondIsALongPress) {
  press(450, 150);
  tickAfter(1000);
  EXPECT_TRUE(longPresses.empty());
  tickAfter(1);
  ASSERT_EQ(longPresses.size(), 1u);
  const ChartPosition expected = view.calcChartPositionFromScreenCoordinates({450, 150}, false);
  EXPECT_NEAR(longPresses[0].longitude, expected.longitude, 1e-9);
  EXPECT_NEAR(longPresses[0].latitude, expected.latitude, 1e-9);
  EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);
  release(450, 150);

  // The press's frame read its input and draws for 1.5 s; the next frame reads the release.
  markFrameInput();
  press(300, 300);
  clock.advanceMs(1500);
  pointer.tick(false);
  markFrameInput();
  release(300, 300);
  pointer.tick(false);
  EXPECT_EQ(longPresses.size(), 1u);
  EXPECT_EQ(view.viewMode, Map2DView::FREE);

  // Moving by 2 % of the screen unit (28.8 pixels) or releasing cancels it.
  press(300, 300);
  move(329, 300);
  tickAfter(1500);
  press(300, 300);
  release(300, 300);
  tickAfter(1500);
  EXPECT_EQ(longPresses.size(), 1u);
}

}  // namespace

namespace {

// Compass, lock and centre button in the bottom-left corner; their events never pan the map.
TEST_F(MapPointerTest, TheControlsActOnAReleaseInsideAfterAPressInside) {
  pointer.setControlAreas({0, 540, 60, 600}, {0, 480, 60, 540}, {0, 420, 60, 480});
  release(30, 570);
  EXPECT_TRUE(orientations.empty());
  press(30, 570);
  release(30, 570);
  ASSERT_EQ(orientations.size(), 1u);
  EXPECT_FALSE(orientations[0]);  // from north up, every map to track up
  EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP);

  press(30, 510);
  release(100, 510);
  EXPECT_EQ(lockToggles, 0);
  press(30, 510);
  release(30, 510);
  EXPECT_EQ(lockToggles, 1);
  view.viewMode = Map2DView::TRACK_UP;
  press(30, 510);
  release(30, 510);
  EXPECT_EQ(lockToggles, 1);

  // The centre button: an offset along both axes is animated away, one along one axis is dropped.
  view.viewMode = Map2DView::FREE;
  view.mapOffset = {0.2, 0.1};
  press(30, 450);
  release(30, 450);
  EXPECT_TRUE(pointer.centering);
  tickAfter(300);
  EXPECT_EQ(view.mapOffset.longitude, 0);
  EXPECT_EQ(view.mapOffset.latitude, 0);
  view.mapOffset = {0.2, 0};
  press(30, 450);
  release(30, 450);
  EXPECT_EQ(view.mapOffset.longitude, 0);
  EXPECT_EQ(diagnostics.take(), "centerPressed\ncenterPressed\n");
}

}  // namespace
