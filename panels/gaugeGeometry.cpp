/*
 * Computes sizes, positions and angles for round instruments from plain numbers, with no drawing
 * and no stored state. The face and centre from gaugeGeometry are the inputs for the pitch scale's
 * size and place.
 */
#include "gaugeGeometry.h"

#include "mathUtils.h"

#include <cmath>

namespace {

irr::core::dimension2d<int> scaled(const irr::core::dimension2d<int>& size, double factor) {
  return {static_cast<int>(size.Width * factor), static_cast<int>(size.Height * factor)};
}

// The turn in [0, 360) of a pointer that moves by one unit per `unit` of altitude.
float pointerTurn(double altitude, double unit) {
  // fmod keeps the altitude's sign, hence the lift below: -500 at a unit of 100 gives -5, then
  // 355. At 36 degrees per unit, 360 units are 36 whole turns, so wrapping does not move the
  // pointer.
  double turn = std::fmod(altitude / unit, 360.0);
  if (turn < 0) turn += 360.0;
  return static_cast<float>(turn);
}

}  // namespace

GaugeGeometry gaugeGeometry(const irr::core::rect<int>& square) {
  GaugeGeometry geometry;
  geometry.square = irr::core::dimension2d<int>(square.getWidth(), square.getHeight());
  geometry.face = scaled(geometry.square, GAUGE_FACE_SHARE);
  const irr::core::dimension2d<int> half = scaled(geometry.square, 0.5);
  geometry.centre = irr::core::vector2d<int>(half.Width, half.Height);
  return geometry;
}

irr::core::dimension2d<int> pitchScaleSize(const irr::core::dimension2d<int>& face) {
  return scaled(face, PITCH_SCALE_SHARE);
}

irr::core::vector2d<int> pitchScalePosition(const irr::core::vector2d<int>& centre,
                                            const irr::core::dimension2d<int>& scale, double rollDegrees,
                                            double pitchDegrees) {
  // With 90 degrees of roll and 45 of pitch, a scale of 200 moves 100 pixels to the right and none
  // down.
  const double roll = rollDegrees / DEGREES_PER_RADIAN;
  const double share = pitchDegrees / 90.0;
  return {static_cast<int>(centre.X + std::sin(roll) * share * scale.Width),
          static_cast<int>(centre.Y + std::cos(roll) * share * scale.Height)};
}

double touchDirection(int dx, int dy) {
  // A dy of 0 has to leave here, since u would be 0 and is a divisor below.
  if (dy == 0) return dx < 0 ? 180.0 : 0.0;
  if (dx == 0) return dy < 0 ? 90.0 : 270.0;
  double u = dy / std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  u = u < -1.0 ? -1.0 : (u > 1.0 ? 1.0 : u);
  // This is the arc cosine of u for positive u and 180 less for negative u, which the offsets
  // below allow for: dx 1, dy -1 gives t = -45 and a direction of 45.
  const double t = std::atan(std::sqrt(1.0 - u * u) / u) * 57.29577951308232;
  if (dx > 0) return dy > 0 ? t + 270.0 : t + 90.0;
  return dy < 0 ? 90.0 - t : 270.0 - t;
}

AltimeterPointers altimeterPointers(double altitude) {
  return {pointerTurn(altitude, 10000.0), pointerTurn(altitude, 1000.0), pointerTurn(altitude, 100.0)};
}
