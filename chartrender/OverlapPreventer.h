#ifndef VANTREL_OVERLAPPREVENTER_H
#define VANTREL_OVERLAPPREVENTER_H

#include <dimension2d.h>
#include <rect.h>

#include <list>

// One rectangle the solver may move, with what it stands for (neither touched by the solver).
struct OverlapRecord {
  OverlapRecord(const irr::core::rect<double>& rectangle, void* user, int tag, double weight);

  // Resistance to being moved: a push is divided by it.
  double weight;
  irr::core::rect<double> rectangle;
  void* user;
  int tag;
  // The size at construction; the solver only translates, so it stays exact.
  irr::core::dimension2d<double> size;
};

irr::core::rect<double> toRectf64(const irr::core::rect<int>& r);
// Each coordinate rounded to the nearest integer, halves away from zero.
irr::core::rect<int> toRects32(const irr::core::rect<double>& r);

// Moves a few screen rectangles apart (the runway designators of an airport diagram) by
// relaxation: every pair where corners of one lie inside the other is pushed apart along the axis
// of least penetration, both partners moving, the lighter one further. Rectangles crossing without
// a corner inside each other are not separated.
class OverlapPreventer : public std::list<OverlapRecord> {
 public:
  // At most passLimit passes; stops early after a pass that moved nothing.
  void overlapSolver(int passLimit);

  // The push of one corner at offset from the centre of a rectangle of the given size, out of it
  // on the side that direction points to: along x or y, whichever is shorter (a tie pushes in y).
  static irr::core::vector2d<double> calculateForce(const irr::core::vector2d<double>& direction,
                                                    const irr::core::vector2d<double>& offset, double width,
                                                    double height);

 private:
  // Pushes the pair apart; true when something moved.
  static bool separate(OverlapRecord& a, OverlapRecord& b);
};

#endif
