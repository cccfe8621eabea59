/*
 * Turns touches, mouse events and panel events into pans, zooms and mode changes of a Map2DView.
 * touchEvent handles two-finger gestures and shuts out mouseEvent while both fingers are down;
 * mouseEvent offers each event to the buttons and the zoom strip before the map. A running drag
 * lives in view.dragOffset and is added to view.mapOffset when it ends. tick then carries on what
 * needs time: long presses, gliding to a point, flings and the return to the followed mode. Modes
 * are compared by order, with FREE and DRAGGING below NORTH_UP, so the enum's order matters.
 */
#include "MapPointer.h"

#include "IrrCompat.h"
#include "Map2DView.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using irr::core::vector2d;
using irrcompat::TouchAction;
using irrcompat::TouchEvent;

namespace {

// Thresholds as shares of the screen unit.
constexpr double PINCH_PAN_SHARE = 0.1;
// The screen unit is the root of width times height: 1440 for 1080 by 1920 pixels, which makes
// this 14.4 pixels.
constexpr double ZOOM_TAP_SHARE = 0.01;
constexpr double TAP_TOLERANCE_SHARE = 0.02;
// Per second: 144 pixels a second on a screen of 1080 by 1920.
constexpr double FLING_SPEED_SHARE = 0.1;
// A release this far from the press (share of the panel height), or this late, is a pan.
constexpr double TAP_TRAVEL_SHARE = 0.015;
constexpr double TAP_MOST_SECONDS = 1.0;
constexpr double LONG_PRESS_SECONDS = 1.0;
constexpr double CENTERING_SECONDS = 0.3;
// Speed samples closer together than this are skipped, as dividing by a tiny time would give wild
// speeds.
constexpr double SPEED_SAMPLE_SECONDS = 0.01;
// One panel height along the zoom strip changes the zoom by a factor of 7.5: -ln 7.5.
constexpr double ZOOM_STRIP_EXPONENT = -2.0149030205422647;
constexpr double ZOOM_IN = 1.5;
// The inverse of ZOOM_IN, so one step in and one step out lead back to the same zoom.
constexpr double ZOOM_OUT = 0.6666666666666666;
// The limits are in pixels per metre: from 800 metres to 0.8 metres per pixel.
constexpr double ZOOM_LEAST = 0.00125;
constexpr double ZOOM_MOST = 1.25;
constexpr double NO_OFFSET = 1e-8;

// Cut to 32 bits, the count wraps after some 49.7 days, so two times are compared through
// TimeDiff, not directly.
uint32_t pointerNowMillis() { return static_cast<uint32_t>(getMilliSecs()); }

double distance(vector2d<int> a, vector2d<int> b) {
  return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y));
}

// All four edges count as inside. The size test keeps an area that was never set, 0 by 0 at the
// origin, from catching a press at (0, 0).
bool contains(const irr::core::rect<int>& r, int x, int y) {
  return r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y &&
         y <= r.LowerRightCorner.Y && r.getWidth() > 0 && r.getHeight() > 0;
}

// False for a missing key, a text that doesn't start with a number, or a number that isn't finite.
// Text after the number is ignored, and value may have changed even when the result is false.
bool readNumber(const std::unordered_map<std::string, std::string>& parameters, const char* key, double& value) {
  const auto found = parameters.find(key);
  if (found == parameters.end()) return false;
  char* end = nullptr;
  value = std::strtod(found->second.c_str(), &end);
  return end != found->second.c_str() && std::isfinite(value);
}

}  // namespace

// The view must know its screen size by now, as the thresholds are worked out once. Members are
// initialised in the order of their declaration, so screenUnit has to be declared before those
// derived from it. Two thresholds are kept squared to compare squared distances without a root.
MapPointer::MapPointer(Map2DView& view, Host host)
    : view(view),
      host(std::move(host)),
      screenUnit(std::sqrt(static_cast<double>(view.screenWidth) * static_cast<double>(view.screenHeight))),
      pinchPanThresholdSq(PINCH_PAN_SHARE * screenUnit * PINCH_PAN_SHARE * screenUnit),
      zoomTapTolerance(ZOOM_TAP_SHARE * screenUnit),
      tapToleranceSq(TAP_TOLERANCE_SHARE * screenUnit * TAP_TOLERANCE_SHARE * screenUnit) {}

// Restarts the wait after which tick returns the map to the followed mode.
void MapPointer::touched() { lastInteractionMillis = pointerNowMillis(); }

void MapPointer::processEvent(const irr::SEvent& event) {
  TouchEvent touch;
  if (irrcompat::readTouchEvent(event, touch)) {
    touchEvent(touch.id, touch.x, touch.y, static_cast<int>(touch.action));
    return;
  }
  if (event.EventType != irr::EET_MOUSE_INPUT_EVENT || event.MouseInput.Event == irr::EMIE_MOUSE_WHEEL) return;
  // Off during a pinch, so that mouse events arriving alongside the touches don't drag the map as
  // well.
  if (pointerEnabled) mouseEvent(event.MouseInput);
}

// Two-finger gestures.

void MapPointer::touchEvent(int id, int x, int y, int action) {
  if (id < 0 || id >= 2 || (host.guiFocused && host.guiFocused())) return;
  // Taken before this event changes touchDown, so at a release it tells whether a pinch is ending.
  const bool both = touchDown[0] && touchDown[1];
  if (action == static_cast<int>(TouchAction::Pressed)) {
    if (x < view.viewPortX || x >= view.viewPortX + view.viewPortWidth || y < view.viewPortY ||
        y >= view.viewPortY + view.viewPortHeight) {
      return;
    }
    touchPosition[id] = vector2d<int>(x, y);
    // Centre, distance and zoom only mean something once both fingers are down; the second press
    // sets them afresh.
    pinchCenter = (touchPosition[0] + touchPosition[1]) / 2;
    touchDown[id] = true;
    pinchStartDistance = distance(touchPosition[0], touchPosition[1]);
    pinchStartZoom = view.pixelsPerMeter;
    pointerEnabled = !(touchDown[0] && touchDown[1]);
    return;
  }
  if (action == static_cast<int>(TouchAction::Moved)) {
    if (!both) return;
    touchPosition[id] = vector2d<int>(x, y);
    const double d = distance(touchPosition[0], touchPosition[1]);
    if (pinchStartDistance > 0) {
      // Applies half of the relative change, always from the zoom at the start: fingers going from
      // 200 to 300 pixels apart give 1 + 0.5 * 100 / 200 = 1.25 times. Working from the start
      // keeps errors from adding up over many moves.
      modifyZoom(pinchStartZoom * (1 + 0.5 * (d - pinchStartDistance) / pinchStartDistance), false, false);
    }
    if (view.viewMode != Map2DView::TRACK_UP) {
      const vector2d<int> c = (touchPosition[0] + touchPosition[1]) / 2;
      const vector2d<int> delta = c - pinchCenter;
      if (pinchPanning) {
        view.dragOffset = {-static_cast<double>(delta.X) / view.viewPortWidth * view.lonSpan,
                           static_cast<double>(delta.Y) / view.viewPortHeight * view.latSpan};
        host.postponeRerender();
      } else {
        // Panning starts only after the centre has travelled a tenth of the screen unit, so a
        // plain pinch doesn't shift the map.
        pinchPanning = static_cast<double>(delta.X) * delta.X + static_cast<double>(delta.Y) * delta.Y > pinchPanThresholdSq;
        diag("%d\n", pinchPanning ? 1 : 0);
        // Moves the reference half way to the current centre, so the map starts with half the
        // travelled distance instead of jumping by all of it.
        if (pinchPanning) pinchCenter += (c - pinchCenter) / 2;
        view.dragOffset = {0, 0};
      }
    }
    touched();
    return;
  }
  if (both) {
    host.requestRerender();
    resetMouseStates();
    if (view.viewMode != Map2DView::TRACK_UP) {
      // The drag becomes part of the lasting offset and is then cleared, or it would count twice.
      view.mapOffset.longitude += view.dragOffset.longitude;
      view.mapOffset.latitude += view.dragOffset.latitude;
      view.dragOffset = {0, 0};
    }
    pinchPanning = false;
  } else {
    tapArmed = true;
  }
  touchDown[id] = false;
  // The mouse comes back only when both fingers are up, so the one left over from a pinch doesn't
  // start a drag.
  if (!touchDown[0] && !touchDown[1]) pointerEnabled = true;
}

// One pointer.

void MapPointer::mouseEvent(const irr::SEvent::SMouseInput& mouse) {
  // The compass, centre and lock areas are relative to the view port, while the zoom strip is
  // tested in screen coordinates.
  const int px = mouse.X - view.viewPortX, py = mouse.Y - view.viewPortY;
  const bool inCompass = contains(compassArea, px, py), inCentre = contains(centerButtonArea, px, py);
  const bool inLock = contains(lockButtonArea, px, py);
  if (compassOrCentreEvent(mouse, inCompass, inCentre)) return;
  if (inLock) lockEvent(mouse);
  // Called even over the lock button, so that a drag begun on the strip still gets its release
  // there.
  const bool zoomEvent = zoomStripEvent(mouse);
  if (inCompass || inCentre || inLock || zoomEvent || (host.guiFocused && host.guiFocused())) return;
  // Must run before the mode is changed below, as it resets the tap state only when the press
  // meets a mode other than FREE.
  if (mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN) pressOnMap(px, py);
  const bool insideMap = view.viewPortX < mouse.X && mouse.X < view.viewPortX + view.viewPortWidth &&
                         view.viewPortY < mouse.Y && mouse.Y < view.viewPortY + view.viewPortHeight;
  if ((mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN || view.viewMode <= Map2DView::DRAGGING) && insideMap &&
      view.viewMode != Map2DView::TRACK_UP) {
    // Remembers north up as the mode tick returns to after the wait.
    if (view.viewMode == Map2DView::NORTH_UP) view.followMode = Map2DView::NORTH_UP;
    view.viewMode = view.viewMode == Map2DView::DRAGGING ? Map2DView::DRAGGING : Map2DView::FREE;
    touched();
  }
  // Cleared for every event; panEvent sets it anew for a move within a drag.
  view.dragOffset = {0, 0};
  panEvent(mouse, px, py, insideMap);
  pendingLongPress(mouse, insideMap);
}

// True means the event is used up. The buttons act on release, and only if the press was on them
// too.
bool MapPointer::compassOrCentreEvent(const irr::SEvent::SMouseInput& mouse, bool inCompass, bool inCentre) {
  const bool press = mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN, release = mouse.Event == irr::EMIE_LMOUSE_LEFT_UP;
  if (inCompass && press) {
    compassPressed = true;
    return true;
  }
  if (inCompass && release && compassPressed) {
    compassPressed = false;
    if (host.requestNorthTrackUp) host.requestNorthTrackUp(view.viewMode == Map2DView::TRACK_UP);
    return true;
  }
  if (inCompass && !release) return false;
  if (!inCentre) return false;
  if (press) {
    diag("centerPressed\n");
    centerPressed = true;
    return true;
  }
  if (!release || !centerPressed) return false;
  view.viewMode = Map2DView::FREE;
  touched();
  centerPressed = false;
  // Without speed, tick can't go on with a fling that would carry the map away again.
  flingStartOffset = {0, 0};
  panSpeed = vector2d<double>(0, 0);
  if (std::fabs(view.mapOffset.longitude) > NO_OFFSET && std::fabs(view.mapOffset.latitude) > NO_OFFSET) {
    startCentering({0, 0});
  } else {
    view.mapOffset = {0, 0};
  }
  clearSelectOffset();
  view.dragOffset = {0, 0};
  host.postponeRerender();
  return true;
}

void MapPointer::lockEvent(const irr::SEvent::SMouseInput& mouse) {
  if (mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN) {
    lockPressed = true;
  } else if (mouse.Event == irr::EMIE_LMOUSE_LEFT_UP && lockPressed && view.viewMode <= Map2DView::NORTH_UP) {
    lockPressed = false;
    if (host.toggleLock) host.toggleLock();
  }
}

bool MapPointer::zoomStripEvent(const irr::SEvent::SMouseInput& mouse) {
  const bool inZoom = contains(zoomStrip, mouse.X, mouse.Y);
  if (!inZoom && !zoomDragging) return false;
  const bool held = mouse.ButtonStates & irr::EMBSM_LEFT;
  if (mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN) {
    zoomDragging = inZoom;
    zoomTapCandidate = true;
    zoomPressY = mouse.Y;
    zoomAtPress = view.pixelsPerMeter;
  } else if (mouse.Event == irr::EMIE_MOUSE_MOVED && held && zoomDragging) {
    const int dy = mouse.Y - zoomPressY;
    zoomTapCandidate = zoomTapCandidate && std::abs(dy) < zoomTapTolerance;
    // Measured from the press, so going back to it restores the zoom: a full panel height down
    // divides it by 7.5, half a height up multiplies it by about 2.74.
    const double z = std::exp(dy * ZOOM_STRIP_EXPONENT / view.viewPortHeight) * zoomAtPress;
    if (std::fabs(z - view.pixelsPerMeter) > 0.01 * view.pixelsPerMeter) modifyZoom(z, false, false);
  } else if (zoomDragging) {
    // Reached by the release, but also by a move without the button held, which ends the drag in
    // the same way.
    zoomDragging = false;
    host.requestRerender();
    if (zoomTapCandidate && std::abs(mouse.Y - zoomPressY) < zoomTapTolerance) {
      const int top = zoomStrip.UpperLeftCorner.Y, bottom = zoomStrip.LowerRightCorner.Y;
      const int half = (bottom - top) / 2, side = zoomStrip.getWidth();
      // The ends of the strip act as square buttons, limited to half the strip so that they can't
      // overlap. On a strip 40 wide from 100 to 400, a tap above 140 zooms in and one below 360
      // zooms out.
      if (mouse.Y < top + half && mouse.Y < top + side) {
        modifyZoom(ZOOM_IN, true, true);
      } else if (mouse.Y > bottom - half && mouse.Y > bottom - side) {
        modifyZoom(ZOOM_OUT, true, true);
      }
    }
    zoomTapCandidate = false;
  }
  return true;
}

void MapPointer::pressOnMap(int px, int py) {
  if (view.viewMode != Map2DView::FREE) {
    if (view.viewMode == Map2DView::DRAGGING) view.viewMode = Map2DView::FREE;
    tapArmed = false;
    clearSelectOffset();
    // (-1, -1) stands for no move seen yet.
    lastMovePoint = vector2d<int>(-1, -1);
  }
  pressPoint = speedPoint = vector2d<int>(px, py);
  pressTime = speedTime = getSecs();
  panSpeed = vector2d<double>(0, 0);
}

// The pixels as a share of the view port, times the span it shows. With 1080 pixels for 2 degrees,
// dragging 270 to the right gives -0.5 degrees of longitude; dragging down raises the latitude, as
// screen Y grows downwards.
ChartPosition MapPointer::panOffset(vector2d<int> from, vector2d<int> to) const {
  return {static_cast<double>(from.X - to.X) / view.viewPortWidth * view.lonSpan,
          static_cast<double>(to.Y - from.Y) / view.viewPortHeight * view.latSpan};
}

void MapPointer::panEvent(const irr::SEvent::SMouseInput& mouse, int px, int py, bool insideMap) {
  const bool held = mouse.ButtonStates & irr::EMBSM_LEFT;
  if (view.viewMode == Map2DView::FREE) {
    if (!held || !insideMap || (host.overSelectionList && host.overSelectionList(mouse.X, mouse.Y))) return;
    // Only marks the start of the drag; the events that follow do the panning.
    view.viewMode = Map2DView::DRAGGING;
    clearSelectOffset();
    return;
  }
  if (view.viewMode != Map2DView::DRAGGING) return;
  const vector2d<int> point(px, py);
  if (mouse.Event == irr::EMIE_LMOUSE_LEFT_UP) {
    const double now = getSecs();
    if (distance(pressPoint, point) > TAP_TRAVEL_SHARE * view.viewPortHeight || now - pressTime >= TAP_MOST_SECONDS) {
      clearSelectOffset();
      const ChartPosition pan = panOffset(pressPoint, point);
      view.mapOffset.longitude += pan.longitude;
      view.mapOffset.latitude += pan.latitude;
      flingStartOffset = view.mapOffset;
      // Takes a last sample, so a finger that rested before lifting leaves little speed for a
      // fling.
      updateMouseSpeed(px, py);
    } else if (!flinging && tapArmed) {
      const ChartPosition toCentre = panOffset({view.viewPortWidth / 2, view.viewPortHeight / 2}, point);
      clearSelectOffset();
      startCentering({view.mapOffset.longitude - toCentre.longitude, view.mapOffset.latitude - toCentre.latitude});
    }
    tapArmed = true;
    view.viewMode = Map2DView::FREE;
    lastMovePoint = vector2d<int>(-1, -1);
    host.postponeRerender();
  } else if (mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN) {
    clearSelectOffset();
    speedPoint = point;
    if (lastMovePoint != vector2d<int>(-1, -1)) {
      const ChartPosition pan = panOffset(pressPoint, lastMovePoint);
      view.mapOffset.longitude += pan.longitude;
      view.mapOffset.latitude += pan.latitude;
    }
    speedTime = getSecs();
    panSpeed = vector2d<double>(0, 0);
  } else if (mouse.Event == irr::EMIE_MOUSE_MOVED) {
    lastMovePoint = point;
    // The whole way from the press, not the step since the last move, so it replaces the former
    // value.
    view.dragOffset = panOffset(pressPoint, point);
    view.viewMode = held ? Map2DView::DRAGGING : Map2DView::FREE;
    host.postponeRerender();
    updateMouseSpeed(px, py);
  }
  if (std::fabs(view.mapOffset.longitude) > NO_OFFSET || std::fabs(view.mapOffset.latitude) > NO_OFFSET) {
    view.followMode = Map2DView::NORTH_UP;
  }
}

void MapPointer::pendingLongPress(const irr::SEvent::SMouseInput& mouse, bool insideMap) {
  if (mouse.Event == irr::EMIE_LMOUSE_PRESSED_DOWN) {
    if (!insideMap) return;
    tapPending = true;
    tapTime = getSecs();
    tapPoint = vector2d<int>(mouse.X, mouse.Y);
  } else if (mouse.Event == irr::EMIE_MOUSE_MOVED) {
    const double dx = mouse.X - tapPoint.X, dy = mouse.Y - tapPoint.Y;
    // Once the pointer has strayed too far, coming back doesn't revive the long press.
    tapPending = tapPending && dx * dx + dy * dy < tapToleranceSq;
  } else if (mouse.Event == irr::EMIE_LMOUSE_LEFT_UP) {
    tapPending = false;
  }
}

void MapPointer::updateMouseSpeed(int x, int y) {
  const double now = getSecs();
  const double dt = now - speedTime;
  // Leaves the last sample in place, so the next one spans a longer time. 30 pixels in 0.02
  // seconds make 1500 pixels a second.
  if (dt <= SPEED_SAMPLE_SECONDS) return;
  panSpeed = vector2d<double>(x - speedPoint.X, y - speedPoint.Y) / dt;
  speedPoint = vector2d<int>(x, y);
  speedTime = now;
}

void MapPointer::resetMouseStates() {
  if (view.viewMode == Map2DView::DRAGGING) view.viewMode = Map2DView::FREE;
  tapArmed = false;
  clearSelectOffset();
  lastMovePoint = vector2d<int>(-1, -1);
}

void MapPointer::clearSelectOffset() {
  if (host.clearSelectOffset) host.clearSelectOffset();
}

// Starts from wherever the map is now, so a new target in mid-glide causes no jump. tick moves the
// map only while the mode is FREE.
void MapPointer::startCentering(const ChartPosition& target) {
  centeringStart = view.mapOffset;
  centeringTarget = target;
  centeringStartTime = getSecs();
  centering = true;
  panSpeed = vector2d<double>(0, 0);
}

// Zoom and panel events.

void MapPointer::modifyZoom(double value, bool finished, bool relative) {
  const double old = view.pixelsPerMeter;
  view.pixelsPerMeter = relative ? value * old : value;
  // A zoom beyond the limits is refused, not cut to the limit: at 1.0, a step of 1.5 leaves 1.0.
  const bool refused = view.pixelsPerMeter < ZOOM_LEAST || view.pixelsPerMeter > ZOOM_MOST;
  if (refused) view.pixelsPerMeter = old;
  view.calculateResolutionParameters();
  view.calculateViewPortParameters();
  // Steps within a gesture pass finished as false; the gesture asks for the new rendering when it
  // ends.
  if (refused || !finished) return;
  host.requestRerender();
  touched();
}

void MapPointer::processPanelEvent(const std::string& name,
                                   const std::unordered_map<std::string, std::string>& parameters) {
  if (name == "zoom") {
    if (host.windowVisible && host.windowVisible()) return;
    const auto increment = parameters.find("increment");
    if (increment == parameters.end()) return;
    // Any text other than "1" zooms out.
    modifyZoom(increment->second == "1" ? ZOOM_IN : ZOOM_OUT, true, true);
    return;
  }
  if (name != "gotoPos" || view.viewMode > Map2DView::NORTH_UP) return;
  double longitude = 0, latitude = 0;
  // Both numbers must be readable before anything changes, so a bad event leaves the view as it
  // was.
  if (!readNumber(parameters, "longitude", longitude) || !readNumber(parameters, "latitude", latitude)) return;
  view.viewMode = Map2DView::FREE;
  touched();
  if (host.setInterestingPoint) host.setInterestingPoint({longitude, latitude});
  // The short way round: a point across the antimeridian lies a few degrees away, not 358.
  view.mapOffset = {fold180(longitude - view.aircraftPosition.longitude), latitude - view.aircraftPosition.latitude};
  view.dragOffset = {0, 0};
}

// Time-driven rules.

void MapPointer::tick(bool restartPending) {
  // A frame that drew for over a second after the press's frame must not make a release queued
  // meanwhile a long press: what counts is whether the press outlasted the second by the time this
  // frame's input was read, which held no release.
  if (tapPending && touchDown[0] && touchDown[1]) {
    // A second finger makes it a pinch, not a long press.
    tapPending = false;
  } else if (tapPending && frameInputSecs() - tapTime > LONG_PRESS_SECONDS) {
    vector2d<double> p(tapPoint.X - view.viewPortX, tapPoint.Y - view.viewPortY);
    if (view.viewMode == Map2DView::TRACK_UP) {
      // Turns the point back into the unrotated map, whose centre is shown a quarter of the height
      // lower in this mode. In a view port 800 high, a press at 600 in the middle column gives dy
      // = 600 - 200 - 400 = 0 and thus the centre.
      const double cx = view.viewPortWidth / 2.0, cy = view.viewPortHeight / 2.0;
      const double dx = p.X - cx, dy = p.Y - view.viewPortHeight / 4.0 - cy;
      p = vector2d<double>(view.trackCos * dx - view.trackSin * dy + cx, view.trackCos * dy + view.trackSin * dx + cy);
    }
    const ChartPosition at = view.calcChartPositionFromScreenCoordinates(
        vector2d<float>(static_cast<float>(p.X), static_cast<float>(p.Y)), false);
    tapPending = false;
    if (view.viewMode < Map2DView::NORTH_UP) {
      panSpeed = vector2d<double>(0, 0);
      view.viewMode = view.followMode;
    }
    // Keeps the release that follows from also centring the map as a tap.
    tapArmed = false;
    if (host.longPress) host.longPress(at);
  }
  if (view.viewMode == Map2DView::FREE) {
    advanceCenteringOrFling();
  } else if (view.viewMode >= Map2DView::NORTH_UP && panSpeed != vector2d<double>(0, 0)) {
    panSpeed = vector2d<double>(0, 0);
    diag("stopping... ; state: %d\n", view.viewMode);
  }
  if (view.viewMode < Map2DView::NORTH_UP && !restartPending &&
      TimeDiff(pointerNowMillis(), lastInteractionMillis) > RETURN_TO_FOLLOW_MS) {
    tapArmed = false;
    clearSelectOffset();
    view.viewMode = view.followMode;
    tapPending = false;
    panSpeed = vector2d<double>(0, 0);
  }
}

void MapPointer::advanceCenteringOrFling() {
  const double now = getSecs();
  if (centering) {
    const double s = (now - centeringStartTime) / CENTERING_SECONDS;
    // Eases in and out: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the way, and half
    // the time gives half.
    const double w = s < 0 ? 0 : s > 1 ? 1 : s * s * (3 - 2 * s);
    view.mapOffset = {w * centeringTarget.longitude + (1 - w) * centeringStart.longitude,
                      w * centeringTarget.latitude + (1 - w) * centeringStart.latitude};
    centering = w < 0.9999;
    return;
  }
  const double dt = now - speedTime;
  // The speed falls evenly to zero over one second, and the fling ends below the threshold. With a
  // screen unit of 1440, 720 pixels a second last until dt is 0.8.
  flinging = dt < 1 && (1 - dt) * panSpeed.getLength() > FLING_SPEED_SHARE * screenUnit;
  if (!flinging) return;
  const double vx = std::clamp(panSpeed.X, -screenUnit, screenUnit), vy = std::clamp(panSpeed.Y, -screenUnit, screenUnit);
  // The falling speed summed over time: at 0.8 seconds f is 0.48, so 720 pixels a second have
  // moved the map about 346 pixels. Starting from flingStartOffset each time makes the path
  // independent of the frame rate.
  const double f = dt - dt * dt / 2;
  view.mapOffset = {flingStartOffset.longitude - vx * f / view.viewPortWidth * view.lonSpan,
                    flingStartOffset.latitude + vy * f / view.viewPortHeight * view.latSpan};
}
