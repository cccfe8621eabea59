#ifndef VANTREL_RECTANGLEGRADIENTDESCENT_H
#define VANTREL_RECTANGLEGRADIENTDESCENT_H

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

  explicit RectangleGradientDescent(const irr::core::rect<double>& spaceLimit) : spaceLimit(spaceLimit) {}

  irr::core::rect<double>& getSpaceLimit() { return spaceLimit; }
  void clear() { rectangles.clear(); }
  Entry* addRectangle(const Rectangle& rectangle);
  Entry* getRectangle(unsigned int index) const { return rectangles[index].get(); }
  unsigned int getRectangleCount() const { return static_cast<unsigned int>(rectangles.size()); }

  // True when the boxes settled (or there are none); false when maxIterations ran out (or is 0).
  // step in radians; threshold in square pixels per radian.
  bool optimize(unsigned int maxIterations, double step, double threshold, bool includeAnchorBoxes);
  // One iteration of the descent: every gradient is taken from the boxes as they are, then every
  // entry whose gradient reaches threshold turns half a step against it. SETTLED when no entry had
  // to turn (nothing changed) or there are no entries.
  Step iterate(double step, double threshold, bool includeAnchorBoxes);

 private:
  std::vector<std::unique_ptr<Entry>> rectangles;
  irr::core::rect<double> spaceLimit;
};

#endif
