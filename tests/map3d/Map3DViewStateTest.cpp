// The 3D view's camera values and gestures: zoom and field of view, the switch between the inside
// and the outside view, pinches, the outside view's drag and tap, the inside view's turn.

#include "Map3DViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using irr::core::position2di;

namespace {

constexpr float PLANE = 20;
constexpr double DEG = 57.29577950560105;
constexpr int W = 400;
constexpr int H = 300;

uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

double degreesOf(float radians) { return radians * DEG; }

void press(Map3DViewState& v, position2di at) { v.dragPointer(Map3DViewState::PRESS, at, true, false, W, H); }
void move(Map3DViewState& v, position2di at) { v.dragPointer(Map3DViewState::MOVE, at, true, false, W, H); }
void release(Map3DViewState& v, position2di at) { v.dragPointer(Map3DViewState::RELEASE, at, false, false, W, H); }

Map3DViewState outside(Map3DFlavor flavor = Map3DFlavor::NORMAL) {
  Map3DViewState v(flavor, PLANE);
  for (int i = 0; i < 8; ++i) v.zoomOut();
  return v;
}

}  // namespace

TEST(Map3DViewState, ZoomButtonsStepTheFieldOfViewAndSwitchViews) {
  Map3DViewState v(Map3DFlavor::NORMAL, PLANE);
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::INSIDE);
  EXPECT_EQ(bitsOf(v.getFieldOfView()), 0x3f9c61aau);  // 70 degrees
  EXPECT_TRUE(v.isNormal());
  // Zoom z shows 150 - 10 z degrees; six steps in reach 14 and 10 degrees, a seventh keeps them.
  const double expected[] = {70, 60, 50, 40, 30, 20, 10, 10};
  for (int step = 1; step <= 7; ++step) {
    v.zoomIn();
    EXPECT_NEAR(degreesOf(v.getFieldOfView()), expected[step], 1e-4) << step;
    EXPECT_NEAR(v.getZoom(), std::min(8.0 + step, 14.0), 1e-12) << step;
  }
  EXPECT_FALSE(v.isNormal());
  // Out to zoom 1, then below it to the outside view 20 m behind the aircraft.
  for (int step = 0; step < 13; ++step) v.zoomOut();
  EXPECT_NEAR(v.getZoom(), 1, 1e-12);
  EXPECT_NEAR(degreesOf(v.getFieldOfView()), 140, 1e-4);
  v.zoomOut();
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::OUTSIDE);
  EXPECT_EQ(bitsOf(v.getFieldOfView()), 0x3f9c61aau);
  EXPECT_DOUBLE_EQ(v.getCameraOffset(), -PLANE);
  const irr::core::vector3df camera = v.outsideCameraPosition(0, 100);
  EXPECT_NEAR(camera.Z, -20, 1e-4);
  EXPECT_NEAR(camera.Y, 100, 1e-4);
  // Each further step out is 20 m more, without limit; back at 20 m, one step in is the inside view
  // at 140 degrees.
  v.zoomOut();
  v.zoomOut();
  EXPECT_NEAR(v.outsideCameraPosition(0, 100).Z, -60, 1e-3);
  v.zoomIn();
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::OUTSIDE);
  v.zoomIn();
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::INSIDE);
  EXPECT_EQ(bitsOf(v.getFieldOfView()), 0x401c61aau);  // 140 degrees
  EXPECT_EQ(v.getZoom(), 1);
}

TEST(Map3DViewState, TheOutsideCameraTurnsWithHeadingAndRisesWithPitch) {
  Map3DViewState v = outside();
  const irr::core::vector3df east = v.outsideCameraPosition(90, 0);  // heading east: camera to the west
  EXPECT_NEAR(east.X, -20, 1e-3);
  EXPECT_NEAR(east.Z, 0, 1e-3);
  Map3DViewState hovering = outside(Map3DFlavor::HOVERING);
  EXPECT_FLOAT_EQ(hovering.getViewPitch(), 89);
  EXPECT_GT(hovering.outsideCameraPosition(0, 0).Y, 19.9f);
  EXPECT_FLOAT_EQ(Map3DViewState(Map3DFlavor::HOVERING, PLANE).getViewPitch(), 90);
}

TEST(Map3DViewState, APinchChangesZoomOrDistance) {
  Map3DViewState v(Map3DFlavor::NORMAL, PLANE);
  v.beginPinch(200);
  v.pinchTo(100);  // halved: -0.5, doubled to -1
  EXPECT_NEAR(v.getZoom(), 7, 1e-12);
  EXPECT_NEAR(degreesOf(v.getFieldOfView()), 80, 1e-4);
  v.beginPinch(100);
  v.pinchTo(200);  // doubled: +1
  EXPECT_NEAR(v.getZoom(), 8, 1e-12);
  v.beginPinch(100);
  v.pinchTo(4000);
  EXPECT_EQ(v.getZoom(), 14);
  // Below 0.75 the outside view; there, fingers apart bring the camera nearer until it is inside.
  for (int i = 0; i < 13; ++i) v.zoomOut();
  v.beginPinch(100);
  v.pinchTo(70);
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::OUTSIDE);
  v.beginPinch(100);
  v.pinchTo(50);  // together: r = +10 m, doubled
  EXPECT_DOUBLE_EQ(v.getCameraOffset(), -PLANE + 20);
  v.beginPinch(100);
  v.pinchTo(300);  // apart: r = -40 m
  EXPECT_EQ(v.getCameraMode(), Map3DViewState::INSIDE);
  EXPECT_EQ(bitsOf(v.getFieldOfView()), 0x401c61aau);
}

TEST(Map3DViewState, TheOutsideViewFollowsADragAndArmedTaps) {
  Map3DViewState v = outside();
  // The first tap arms the tap turn without turning.
  press(v, {390, 150});
  release(v, {390, 150});
  EXPECT_FLOAT_EQ(v.getViewYaw(), 0);
  // A drag of half the panel's width to the right: previewed, then applied.
  press(v, {100, 150});
  move(v, {300, 150});
  EXPECT_FLOAT_EQ(v.getDragOffset()[1], 22.5f);
  EXPECT_FLOAT_EQ(v.getDragOffset()[0], 0);
  release(v, {300, 150});
  EXPECT_FLOAT_EQ(v.getViewYaw(), 22.5f);
  EXPECT_FLOAT_EQ(v.getViewPitch(), 0);
  // A tap near the right edge at mid-height turns by about -22.5 degrees.
  press(v, {399, 150});
  release(v, {399, 150});
  EXPECT_NEAR(v.getViewYaw(), 22.5 - 22.5 * (399 - 200) / 200.0, 1e-4);
  EXPECT_FLOAT_EQ(v.getViewPitch(), 0);
  // Once disarmed (the buttons were hidden by another click), the next tap does not turn.
  v.disarmTap();
  const float yaw = v.getViewYaw();
  press(v, {10, 10});
  release(v, {10, 10});
  EXPECT_FLOAT_EQ(v.getViewYaw(), yaw);
  // A press on one of the view's buttons starts no drag.
  v.dragPointer(Map3DViewState::PRESS, {10, 10}, true, true, W, H);
  EXPECT_FALSE(v.isDragging());
}

TEST(Map3DViewState, TheInsideViewTurnsBeyondADegreeThenByTenths) {
  Map3DViewState v(Map3DFlavor::TURNABLE, PLANE);
  v.turnPress();
  v.turnMove({200, 150}, {201, 150}, W, H);  // far below a degree
  EXPECT_EQ(v.getInteraction(), Map3DViewState::PRESSED);
  v.turnRelease();
  EXPECT_EQ(v.getInteraction(), Map3DViewState::IDLE);  // a tap without a turn
  v.turnPress();
  v.turnMove({200, 150}, {260, 150}, W, H);
  EXPECT_EQ(v.getInteraction(), Map3DViewState::TURNING);
  EXPECT_FALSE(v.isNormal());
  v.turnRelease();
  EXPECT_EQ(v.getInteraction(), Map3DViewState::TURNED);
  const Matrix3x3 turned = v.userRotation();
  EXPECT_LT(turned.m22, 0.999);  // the forward direction moved
  // After the first turn a move of a few pixels (above a tenth of a degree) turns.
  v.turnPress();
  v.turnMove({200, 150}, {202, 150}, W, H);
  EXPECT_EQ(v.getInteraction(), Map3DViewState::TURNING);
  v.recentre();
  EXPECT_TRUE(v.isNormal());
  EXPECT_DOUBLE_EQ(v.userRotation().m22, 1);
}

TEST(Map3DViewState, TheNormalTestIsOneSided) {
  const struct {
    double zoom;
    int zoomInSteps;
    bool normal;
  } cases[] = {{8, 0, true}, {7, 0, true}, {8.01, 0, false}, {8, -1, false}};
  for (const auto& c : cases) {
    Map3DViewState v(Map3DFlavor::NORMAL, PLANE);
    if (c.zoomInSteps < 0) {
      v.zoomOut();  // zoom 7 at 80 degrees
    } else {
      v.setZoom(c.zoom);  // the field of view stays at 70 degrees
    }
    EXPECT_EQ(v.isNormal(), c.normal) << c.zoom << " " << c.zoomInSteps;
  }
}

TEST(Map3DViewState, TheCameraStandsFiveMetresAboveTerrainItIsLessThanTwentyMetresBelow) {
  const struct {
    double altitude;
    float terrain;
    float camera;
  } cases[] = {{1000, 100, 1000}, {103, 100, 105}, {75.5f, 100, 75.5f}, {86, 100, 105}, {105, 100, 105}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Map3DViewState::cameraAltitude(c.altitude, c.terrain), c.camera) << c.altitude;
  }
}
