/*
 * Moves the altitude at the side view's upper edge by resets, corrections and pinches.
 */
#include "SideViewScale.h"

#include <algorithm>

namespace {

// 400000 feet.
constexpr double HIGHEST_TOP = 121920.0;

}  // namespace

void SideViewScale::requestReset(bool keepTop) {
  reset = true;
  if (!keepTop) top = 0.0;
}

void SideViewScale::step(double minGround, double maxGround, bool hasAltitude, double ownAltitude) {
  if (reset) {
    top = std::max(top, maxGround + 0.5 * (maxGround - minGround));
    // The 300 m margin wins below 600 m, the factor above it: 400 gives 700, 1000 gives 1500.
    if (hasAltitude) top = std::max({ownAltitude + 300.0, 1.5 * ownAltitude, top});
    reset = false;
  } else if (top > HIGHEST_TOP) {
    top /= 1.5;
  } else if (top < minGround + 20.0) {
    top *= 1.5;
  }
  range = top - minGround;
}

void SideViewScale::pinchStart(double distance) {
  pinchDistance = distance;
  pinchTop = top;
}

void SideViewScale::pinchTo(double distance) {
  if (pinchDistance <= 0.0) return;
  // Fingers going from 100 to 200 apart give 2, which halves the starting top.
  const double scale = (distance - pinchDistance) / pinchDistance + 1.0;
  if (scale <= 0.0) return;
  top = pinchTop / scale;
}
