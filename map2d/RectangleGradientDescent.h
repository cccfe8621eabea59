#ifndef VANTREL_RECTANGLEGRADIENTDESCENT_H
#define VANTREL_RECTANGLEGRADIENTDESCENT_H

#include "BoxGrid.h"
#include "RectangleQuadTree.h"

#include <rect.h>
#include <vector2d.h>

#include <memory>
#include <vector>

// Places label boxes around their anchors so that they overlap as little as possible. Each box
// touches its anchor's symbol box; its one free variable is the angle of the side it lies on. The
// descent turns every angle against the numeric derivative of the box's overlap with all others
// until each derivative is small. Pixels, x to the right, y downwards. Not synchronised.
class RectangleGradientDescent {
 public:
  struct Rectangle {
    // The anchor point.
    irr::core::vector2d<double> position;
    irr::core::vector2d<double> size;
    // Radians clockwise from up (0 above the anchor, pi/2 to its right).
    double angle = 0;
    // The anchor's symbol box, centred on position.
    double anchorWidth = 0;
    double anchorHeight = 0;
    // A box the label is shifted into; not owned.
    const irr::core::rect<double>* bound = nullptr;

    // The label's box at the current angle.
    irr::core::rect<double> convertToRect() const;
  };

  // One label and its current box; its address stays valid until clear.
  struct Entry {
    Rectangle rectangle;
    irr::core::rect<double> box;
  };

  enum class Step { SETTLED, MOVED };

  explicit RectangleGradientDescent(const irr::core::rect<double>& spaceLimit) : spaceLimit(spaceLimit), tree(spaceLimit) {}

  irr::core::rect<double>& getSpaceLimit() { return spaceLimit; }
  void clear() {
    rectangles.clear();
    treeEntries = NO_TREE;
    beginDescent();
  }
  Entry* addRectangle(const Rectangle& rectangle);
  Entry* getRectangle(unsigned int index) const { return rectangles[index].get(); }
  unsigned int getRectangleCount() const { return static_cast<unsigned int>(rectangles.size()); }

  // True when the boxes settled (or there are none); false when maxIterations ran out (or is 0).
  // step in radians; threshold in square pixels per radian.
  bool optimize(unsigned int maxIterations, double step, double threshold, bool includeAnchorBoxes);
  // Starts a descent of iterate calls afresh: forgets the turns and gradients of the last
  // iteration. Between it and the end of the descent the entries change only through iterate.
  void beginDescent() {
    turns.clear();
    gradients.clear();
  }
  // One iteration of the descent: every gradient is taken from the boxes as they are, then every
  // entry whose gradient reaches threshold turns half a step against it. SETTLED, with nothing
  // changed, when no entry has to turn or there are no entries, and also when every turn would
  // only undo the last iteration's: the labels then swing across minima narrower than the step,
  // between the same two places, for as long as the descent runs.
  Step iterate(double step, double threshold, bool includeAnchorBoxes);
  // Turns each label that still overlaps others to where around its anchor it overlaps least, of
  // SIDES places at equal angles from where it is, when that is less than now; the number turned.
  // A descent ends where it cannot go on: labels whose two trial turns overlap alike, or that swing
  // across a minimum narrower than the step. A free place elsewhere around the anchor is found
  // this way; a descent started afresh then goes on from there.
  unsigned int relocateOverlapping(bool includeAnchorBoxes);
  static constexpr int SIDES = 72;

 private:
  // An entry's gradient as last measured, and the area its two trial boxes cover. It holds until a
  // box moves in or out of that area: with at most two boxes adding to each trial, the sum is the
  // same whatever the tree around them became; with more the order of adding may differ, so such
  // a gradient is measured again every iteration.
  struct Gradient {
    double value = 0;
    irr::core::rect<double> reach;
    bool valid = false;
  };

  // The tree over the current boxes (and anchor boxes when asked): built for a new set of entries,
  // afterwards only brought up to where the boxes are now.
  void prepareTree(bool includeAnchorBoxes);
  void placeAnchorBoxes();
  Gradient measureGradient(const Entry& entry, double step) const;
  // Turns the entries as nextTurns says and forgets the gradients the moves may have changed.
  void applyTurns(double step);

  std::vector<std::unique_ptr<Entry>> rectangles;
  irr::core::rect<double> spaceLimit;
  // Kept between iterations so that an iteration allocates nothing once the first has run.
  RectangleQuadTree tree;
  std::vector<irr::core::rect<double>> anchorBoxes;
  // What the tree was built over: the number of entries (NO_TREE after a change of entries), the
  // anchor boxes or not, and the space limit.
  static constexpr size_t NO_TREE = static_cast<size_t>(-1);
  size_t treeEntries = NO_TREE;
  bool treeAnchorBoxes = false;
  irr::core::rect<double> treeLimit;
  // Per entry: -1 or +1 for the way it turned in the last iteration of this descent, 0 if it stayed.
  std::vector<signed char> turns;
  std::vector<signed char> nextTurns;
  std::vector<Gradient> gradients;
  // What the kept gradients were measured with.
  double gradientStep = 0;
  bool gradientAnchorBoxes = false;
  // The boxes of the last iteration's moves, where they were and where they went.
  std::vector<irr::core::rect<double>> movedBoxes;
  BoxGrid movedGrid;
};

#endif
