/*
 * Turns taps, drags, pinches and zoom steps into the camera's mode, field of view, distance and
 * angles. Zooming and pinching cross between the inside view, where zoom sets the field of view,
 * and the outside view, where cameraOffset sets the distance. Outside drags change viewYaw and
 * viewPitch, with dragOffset as the preview. The inside turn runs through turnPress, turnMove and
 * turnRelease and builds up viewRotation. outsideCameraPosition and userRotation give the result
 * of each.
 */
#include "Map3DViewState.h"

#include <algorithm>
#include <cmath>

using irr::core::position2di;
using irr::core::vector3d;
using irr::core::vector3df;

namespace {

// Degrees per panel width that a drag turns the outside view.
constexpr float DRAG_DEGREES = 45;
constexpr double RADIAN_DEGREES = 57.29577950560105;
// These three must agree with setZoomedFieldOfView at zoom 1, 8 and 14 (140, 70 and 10 degrees),
// because they are set together with those zooms; otherwise the next zoom step would jump.
constexpr float INSIDE_WIDEST = 140 * Map3DViewState::DEGREE;
constexpr float NORMAL_FIELD = 70 * Map3DViewState::DEGREE;
constexpr float NARROWEST = 10 * Map3DViewState::DEGREE;
// A turn starts beyond one degree and goes on by steps beyond a tenth.
constexpr double TURN_START = 0.017453292522222223;
constexpr double TURN_STEP = 0.0017453292522222224;
// How much faster than the finger the view turns.
constexpr double TURN_GAIN = 1.333;

// The ray through a panel point, with depth 1 and offsets that grow linearly from the centre: the
// middle gives (0, 0, 1), the top left corner (-ah, av, 1). Both w and h must be above zero.
vector3d<double> rayThrough(position2di at, int w, int h, float fieldOfView) {
  const float av = std::atan2(fieldOfView, 2.0f);
  const float ah = std::atan2(static_cast<float>(w) * fieldOfView / static_cast<float>(h), 2.0f);
  return {2.0 * at.X / w * ah - ah, av - 2.0 * at.Y / h * av, 1.0};
}

}  // namespace

// The camera distance is cameraOffset + 2 * planeSize, so it starts at 1; toOutside replaces it
// before the outside view is used.
Map3DViewState::Map3DViewState(Map3DFlavor flavor, float planeSize)
    : flavor(flavor), planeSize(planeSize), cameraOffset(1 - 2 * planeSize) {
  reset();
}

void Map3DViewState::reset() {
  cameraMode = INSIDE;
  fieldOfView = NORMAL_FIELD;
  zoomFactor = 8;
  viewYaw = 0;
  clearDragOffset();
  viewPitch = flavor == Map3DFlavor::HOVERING ? 90 : 0;
}

// The 1.2217 is 70 degrees in radians. The two one-sided tests complete each other: zoom 9 fails
// the first, and zoom 7 passes it but fails the second with its 80 degrees.
bool Map3DViewState::isNormal() const {
  return cameraMode == INSIDE && zoomFactor - 8 < 0.001 && static_cast<double>(fieldOfView) - 1.2217304765555554 < 0.0001 &&
         interaction <= PRESSED;
}

void Map3DViewState::recentre() {
  dragRotation = Matrix3x3();
  viewRotation = Matrix3x3();
  interaction = IDLE;
  reset();
}

void Map3DViewState::setZoomedFieldOfView() {
  fieldOfView = static_cast<float>((150 - 10 * zoomFactor) / RADIAN_DEGREES);
}

void Map3DViewState::toInside() {
  fieldOfView = INSIDE_WIDEST;
  cameraMode = INSIDE;
  zoomFactor = 1;
}

void Map3DViewState::toOutside() {
  fieldOfView = NORMAL_FIELD;
  zoomFactor = 8;
  cameraOffset = -planeSize;
  // One degree short of straight down leaves the camera a small horizontal offset, about 1.7% of
  // its distance, whose direction the yaw still sets; at 90 degrees it would vanish.
  if (flavor == Map3DFlavor::HOVERING) viewPitch = 89;
  cameraMode = OUTSIDE;
}

void Map3DViewState::zoomIn() {
  if (!isInside()) {
    cameraOffset -= planeSize;
    // True once the distance is down to one planeSize or less. From three plane sizes the first
    // step in leaves two and stays outside, the second leaves one and goes inside.
    if (cameraOffset + 2 * planeSize <= planeSize) toInside();
    return;
  }
  zoomFactor += 1;
  if (zoomFactor > MAX_ZOOM) {
    zoomFactor = MAX_ZOOM;
    fieldOfView = NARROWEST;
    return;
  }
  setZoomedFieldOfView();
}

void Map3DViewState::zoomOut() {
  if (!isInside()) {
    cameraOffset += planeSize;
    return;
  }
  zoomFactor -= 1;
  if (zoomFactor < 1) {
    toOutside();
    return;
  }
  setZoomedFieldOfView();
}

void Map3DViewState::beginPinch(double distance) {
  pinchStartDistance = distance;
  pinchStartOffset = cameraOffset;
  pinchStartZoom = zoomFactor;
}

// Works from the values beginPinch stored, not from the last call, so repeated moves do not add
// up. Inside, fingers going from 100 to 200 pixels apart take zoom 8 to 9, and from 100 to 50 take
// it to 7. Without a starting distance nothing happens, which also avoids dividing by zero.
void Map3DViewState::pinchTo(double distance) {
  if (pinchStartDistance <= 0) return;
  if (!isInside()) {
    // Pinching together moves the camera away twice as fast as spreading brings it closer.
    double r = (distance - pinchStartDistance) * -planeSize / pinchStartDistance;
    if (r > 0) r *= 2;
    cameraOffset = pinchStartOffset + r;
    if (cameraOffset + 2 * planeSize <= planeSize) toInside();
    return;
  }
  double r = (distance - pinchStartDistance) / pinchStartDistance;
  if (r < 0) r *= 2;
  const double zoom = pinchStartZoom + r;
  // Zoom may dip a little below 1 before the view changes: from zoom 1 the fingers must close by
  // more than an eighth.
  if (zoom < 0.75) {
    toOutside();
    return;
  }
  zoomFactor = std::min(zoom, MAX_ZOOM);
  setZoomedFieldOfView();
}

// Both angles are scaled by the panel width, so equal drags turn equally in either direction: 100
// pixels on a 900 pixel panel are 5 degrees. A release leaves dragOffset as the last move set it;
// it has to be cleared with clearDragOffset, or outsideCameraPosition counts the drag twice.
void Map3DViewState::dragPointer(PointerKind kind, position2di at, bool leftHeld, bool onButton, int w, int h) {
  if (kind == PRESS) pressPoint = at;
  if (!dragging) {
    dragging = leftHeld && !onButton;
    return;
  }
  const float width = static_cast<float>(w);
  if (kind == MOVE) {
    dragging = leftHeld;
    lastDragPoint = at;
    dragOffset[0] = static_cast<float>(at.Y - pressPoint.Y) / width * DRAG_DEGREES;
    dragOffset[1] = static_cast<float>(at.X - pressPoint.X) / width * DRAG_DEGREES;
    return;
  }
  if (kind == PRESS) {
    viewYaw -= static_cast<float>(pressPoint.X - lastDragPoint.X) / width * DRAG_DEGREES;
    viewPitch -= static_cast<float>(pressPoint.Y - lastDragPoint.Y) / width * DRAG_DEGREES;
    return;
  }
  const float dx = static_cast<float>(pressPoint.X - at.X);
  const float dy = static_cast<float>(pressPoint.Y - at.Y);
  // Up to 2% of the panel height counts as a tap. The first release only arms the tap; a later one
  // turns by the tapped point's distance from the centre, so a tap in the middle changes nothing.
  if (std::sqrt(dx * dx + dy * dy) > 0.02f * static_cast<float>(h)) {
    viewPitch -= dy / width * DRAG_DEGREES;
    viewYaw -= dx / width * DRAG_DEGREES;
  } else if (tapTurnArmed) {
    viewPitch += (0.5f * static_cast<float>(h) - static_cast<float>(at.Y)) / width * DRAG_DEGREES;
    viewYaw += (0.5f * width - static_cast<float>(at.X)) / width * DRAG_DEGREES;
  }
  tapTurnArmed = true;
  dragging = false;
  lastDragPoint = position2di(-1, -1);
}

void Map3DViewState::disarmTap() {
  tapTurnArmed = false;
  dragging = false;
  lastDragPoint = position2di(-1, -1);
}

// After an earlier turn the state goes straight to TURNING, so the next drag needs only the small
// step, not the full starting angle.
void Map3DViewState::turnPress() {
  if (interaction == IDLE) interaction = PRESSED;
  if (interaction == TURNED) interaction = TURNING;
}

void Map3DViewState::turnMove(position2di press, position2di at, int w, int h) {
  if (interaction != PRESSED && interaction != TURNING) return;
  const vector3d<double> r0 = rayThrough(press, w, h, fieldOfView);
  const vector3d<double> r1 = rayThrough(at, w, h, fieldOfView);
  const double cosine = r0.dotProduct(r1) / (r0.getLength() * r1.getLength());
  // Rounding can push the cosine just past 1, where acos has no result. The threshold below also
  // keeps parallel rays, which have no cross product to serve as axis, from getting further.
  const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
  if (!(angle > TURN_START || (interaction == TURNING && angle > TURN_STEP))) return;
  interaction = TURNING;
  const vector3d<double> axis = -(r0.crossProduct(r1).normalize());
  // Half the angle, as the four values form a unit quaternion: a 3 degree drag turns the view by
  // about 4, so half is about 2. The rotation replaces the previous one because it is measured
  // from the press point.
  const double half = TURN_GAIN * angle / 2;
  dragRotation = Matrix3x3(axis.X * std::sin(half), axis.Y * std::sin(half), axis.Z * std::sin(half), std::cos(half));
}

void Map3DViewState::turnRelease() {
  if (interaction == PRESSED) {
    interaction = IDLE;
    return;
  }
  if (interaction != TURNING) return;
  // Same order as in userRotation, so the view does not jump on release. The drag's part must then
  // be reset, or it would apply twice.
  viewRotation = viewRotation * dragRotation;
  dragRotation = Matrix3x3();
  interaction = TURNED;
}

// d is the negative distance, which puts the camera behind the aircraft, and a positive pitch
// raises it. With distance 20, heading and yaw 0 and pitch 30, the offset is 10 up and 17.3 back.
// The heading then turns the offset about the vertical axis.
vector3df Map3DViewState::outsideCameraPosition(double heading, float cameraAltitude) const {
  const float d = static_cast<float>(-cameraOffset - 2 * planeSize);
  const float yaw = (viewYaw + dragOffset[1]) * DEGREE;
  const float pitch = (viewPitch + dragOffset[0]) * DEGREE;
  const double h = heading * DEGREE;
  const vector3df o(d * std::sin(yaw) * std::cos(pitch), -d * std::sin(pitch), d * std::cos(yaw) * std::cos(pitch));
  return {static_cast<float>(o.X * std::cos(h) + o.Z * std::sin(h)), cameraAltitude + o.Y,
          static_cast<float>(-o.X * std::sin(h) + o.Z * std::cos(h))};
}

Matrix3x3 Map3DViewState::userRotation() const {
  if (interaction == IDLE) return Matrix3x3();
  return viewRotation * dragRotation;
}

float Map3DViewState::cameraAltitude(double altitude, float terrainElevation) {
  // Over terrain at 100 m, an aircraft at 98 m is lifted to 105; one at 85 m is exactly 20 below
  // that and keeps its altitude.
  const float e = terrainElevation + 5.0f;
  if (e > altitude && std::fabs(altitude - e) < 20.0) return e;
  return static_cast<float>(altitude);
}
