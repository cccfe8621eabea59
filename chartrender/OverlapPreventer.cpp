/*
 * Pushes overlapping rectangles apart until a pass moves nothing or the pass limit is reached.
 * overlapSolver hands each ordered pair of records to separate, which shifts both rectangles by a
 * push that calculateForce works out for each corner of one lying in the other. Rectangles move in
 * place, so later pairs of a pass see the new positions.
 */
#include "OverlapPreventer.h"

#include <cmath>

using Vec = irr::core::vector2d<double>;

OverlapRecord::OverlapRecord(const irr::core::rect<double>& r, void* u, int t, double w)
    : weight(w), rectangle(r), user(u), tag(t), size(r.getWidth(), r.getHeight()) {}

irr::core::rect<double> toRectf64(const irr::core::rect<int>& r) {
  return {static_cast<double>(r.UpperLeftCorner.X), static_cast<double>(r.UpperLeftCorner.Y),
          static_cast<double>(r.LowerRightCorner.X), static_cast<double>(r.LowerRightCorner.Y)};
}

// Corners are rounded singly, so the size can change: edges at 0.4 and 10.5 become 0 and 11.
irr::core::rect<int> toRects32(const irr::core::rect<double>& r) {
  const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
  return {round(r.UpperLeftCorner.X), round(r.UpperLeftCorner.Y), round(r.LowerRightCorner.X),
          round(r.LowerRightCorner.Y)};
}

// Finds the shorter way, along one axis, to bring a corner of B out through the sides of A that
// face B. For A 20 by 10, direction (12, 3) and offset (8, -1), cx is 2 and cy is 6, so the push
// is (2, 0). A tie goes to the vertical.
Vec OverlapPreventer::calculateForce(const Vec& direction, const Vec& offset, double width, double height) {
  const double cx = (direction.X > 0 ? width : -width) / 2 - offset.X;
  const double cy = (direction.Y > 0 ? height : -height) / 2 - offset.Y;
  return std::fabs(cx) < std::fabs(cy) ? Vec(cx, 0) : Vec(0, cy);
}

bool OverlapPreventer::separate(OverlapRecord& a, OverlapRecord& b) {
  const irr::core::rect<double>& ra = a.rectangle;
  const irr::core::rect<double>& rb = b.rectangle;
  const Vec centreA = ra.getCenter();
  const Vec toB = rb.getCenter() - centreA;
  const Vec corners[4] = {rb.UpperLeftCorner,
                          {rb.LowerRightCorner.X, rb.UpperLeftCorner.Y},
                          rb.LowerRightCorner,
                          {rb.UpperLeftCorner.X, rb.LowerRightCorner.Y}};
  Vec force(0, 0);
  int inside = 0;
  for (const Vec& q : corners) {
    if (q.X < ra.UpperLeftCorner.X || q.X > ra.LowerRightCorner.X || q.Y < ra.UpperLeftCorner.Y ||
        q.Y > ra.LowerRightCorner.Y)
      continue;
    force += calculateForce(toB, q - centreA, a.size.Width, a.size.Height);
    ++inside;
  }
  // Also catches the case of no corner inside, which would divide by zero below. A corner just on
  // the facing edge gives no push, so touching rectangles rest.
  if (force.X == 0 && force.Y == 0) return false;
  // Averages over the corners found and halves, as both sides move: a push of 2 shifts each by 1
  // at weight 1. A heavier record moves less; a weight must not be zero.
  force /= 2.0 * inside;
  a.rectangle -= force / a.weight;
  b.rectangle += force / b.weight;
  return true;
}

void OverlapPreventer::overlapSolver(int passLimit) {
  if (passLimit < 1 || empty()) return;
  for (int pass = 0; pass < passLimit; ++pass) {
    bool moved = false;
    for (auto a = begin(); a != end(); ++a) {
      // Each pair is met in both orders because separate looks only for corners of its second
      // record inside the first.
      for (auto b = begin(); b != end(); ++b) {
        if (a != b && separate(*a, *b)) moved = true;
      }
    }
    if (!moved) return;
  }
}
