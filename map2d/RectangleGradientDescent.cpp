/*
 * Lowers the overlap of labels by turning them around their anchors in small steps. An iteration
 * brings the tree up to date, measures the gradients it has not kept, and then turns the labels
 * together, so none reacts to a move of the same iteration. relocateOverlapping instead moves one
 * label at a time and lets the next one see it. The tree, the last turns and the gradients carry
 * over between iterations; beginDescent drops the latter two and has to precede a descent over
 * entries changed from outside.
 */
#include "RectangleGradientDescent.h"

#include "RectangleQuadTree.h"

#include <cmath>

using Box = irr::core::rect<double>;

namespace {

constexpr double PI = 3.14159265358979323846;

irr::core::vector2d<double> middleOf(const Box& box) {
  return {(box.UpperLeftCorner.X + box.LowerRightCorner.X) * 0.5, (box.UpperLeftCorner.Y + box.LowerRightCorner.Y) * 0.5};
}

}  // namespace

// Starts with the centre on a circle whose radius is the sum of both half diagonals, where the
// boxes cannot overlap at any angle, then pulls the box in. A 60 by 80 label at a 30 by 40 anchor
// has radius 50 + 25 = 75; at angle 0 its lower edge is 35 above the anchor point, the anchor's
// top 20, so it moves down by 15.
Box RectangleGradientDescent::Rectangle::convertToRect() const {
  const double x = position.X, y = position.Y, w = size.X, h = size.Y;
  const double r = 0.5 * std::sqrt(w * w + h * h) + 0.5 * std::sqrt(anchorWidth * anchorWidth + anchorHeight * anchorHeight);
  const double cx = x + r * std::sin(angle), cy = y - r * std::cos(angle);
  Box box(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  // Close the diagonal gaps so the box touches the anchor's box all round its outline.
  if (box.LowerRightCorner.Y < y - anchorHeight / 2) {
    box += irr::core::vector2d<double>(0, y - anchorHeight / 2 - box.LowerRightCorner.Y);
  } else if (box.UpperLeftCorner.Y > y + anchorHeight / 2) {
    box -= irr::core::vector2d<double>(0, box.UpperLeftCorner.Y - (y + anchorHeight / 2));
  }
  if (box.LowerRightCorner.X < x - anchorWidth / 2) {
    box += irr::core::vector2d<double>(x - anchorWidth / 2 - box.LowerRightCorner.X, 0);
  } else if (box.UpperLeftCorner.X > x + anchorWidth / 2) {
    box -= irr::core::vector2d<double>(box.UpperLeftCorner.X - (x + anchorWidth / 2), 0);
  }
  // The bound comes last and outranks touching the anchor: the shift may push the label over the
  // symbol or away from it. Each axis is shifted at most once, so a box larger than the bound
  // still sticks out.
  if (!bound) return box;
  if (box.UpperLeftCorner.X < bound->UpperLeftCorner.X) {
    box += irr::core::vector2d<double>(bound->UpperLeftCorner.X - box.UpperLeftCorner.X, 0);
  } else if (box.LowerRightCorner.X > bound->LowerRightCorner.X) {
    box -= irr::core::vector2d<double>(box.LowerRightCorner.X - bound->LowerRightCorner.X, 0);
  }
  if (box.UpperLeftCorner.Y < bound->UpperLeftCorner.Y) {
    box += irr::core::vector2d<double>(0, bound->UpperLeftCorner.Y - box.UpperLeftCorner.Y);
  } else if (box.LowerRightCorner.Y > bound->LowerRightCorner.Y) {
    box -= irr::core::vector2d<double>(0, box.LowerRightCorner.Y - bound->LowerRightCorner.Y);
  }
  return box;
}

// Entries are held by pointer so that their addresses survive the vector's growth. Gradients
// already kept know nothing of the new box, hence beginDescent before the next descent.
RectangleGradientDescent::Entry* RectangleGradientDescent::addRectangle(const Rectangle& rectangle) {
  treeEntries = NO_TREE;
  rectangles.push_back(std::make_unique<Entry>(Entry{rectangle, rectangle.convertToRect()}));
  return rectangles.back().get();
}

bool RectangleGradientDescent::optimize(unsigned int maxIterations, double step, double threshold,
                                        bool includeAnchorBoxes) {
  beginDescent();
  for (unsigned int i = 0; i < maxIterations; ++i) {
    if (iterate(step, threshold, includeAnchorBoxes) == Step::SETTLED) return true;
  }
  return false;
}

unsigned int RectangleGradientDescent::relocateOverlapping(bool includeAnchorBoxes) {
  if (rectangles.empty()) return 0;
  prepareTree(includeAnchorBoxes);
  unsigned int moved = 0;
  for (const auto& entry : rectangles) {
    double least = tree.calcOverlappingArea(&entry->box, entry->box);
    if (least == 0) continue;
    Rectangle turned = entry->rectangle;
    double best = entry->rectangle.angle;
    // Tries the other 71 places, 5 degrees apart, against the boxes as they are now, including
    // labels already relocated in this pass.
    for (int side = 1; side < SIDES; ++side) {
      turned.angle = entry->rectangle.angle + side * (2 * PI / SIDES);
      const double area = tree.calcOverlappingArea(&entry->box, turned.convertToRect());
      // Strictly less, so among equal places the smallest clockwise turn wins, and a label that
      // gains nothing stays.
      if (area < least) {
        least = area;
        best = turned.angle;
      }
    }
    if (best == entry->rectangle.angle) continue;
    entry->rectangle.angle = best;
    entry->box = entry->rectangle.convertToRect();
    // The tree measures its own copies of the boxes; without this the following labels would be
    // tested against the old place.
    tree.refresh();
    ++moved;
  }
  // The kept turns and gradients belong to the places before the relocation.
  if (moved > 0) beginDescent();
  return moved;
}

void RectangleGradientDescent::prepareTree(bool includeAnchorBoxes) {
  if (treeEntries == rectangles.size() && treeAnchorBoxes == includeAnchorBoxes && treeLimit == spaceLimit) {
    // The anchor boxes in place: the tree holds their addresses.
    if (includeAnchorBoxes) placeAnchorBoxes();
    tree.refresh();
    return;
  }
  // Resizing can move the anchor boxes in memory, so it is done just where the tree is about to be
  // rebuilt with their new addresses.
  anchorBoxes.resize(includeAnchorBoxes ? rectangles.size() : 0);
  placeAnchorBoxes();
  // Over every box, not only the space limit: the boxes whose middle lies outside the tree's area
  // stay at its root, where every query would look at each of them.
  Box bounds = spaceLimit;
  for (const auto& entry : rectangles) bounds.addInternalPoint(middleOf(entry->box));
  for (const Box& box : anchorBoxes) bounds.addInternalPoint(middleOf(box));
  tree.reset(bounds);
  for (const auto& entry : rectangles) tree.insert(&entry->box);
  for (Box& box : anchorBoxes) tree.insert(&box);
  treeEntries = rectangles.size();
  treeAnchorBoxes = includeAnchorBoxes;
  treeLimit = spaceLimit;
}

void RectangleGradientDescent::placeAnchorBoxes() {
  for (size_t i = 0; i < anchorBoxes.size(); ++i) {
    const Rectangle& r = rectangles[i]->rectangle;
    anchorBoxes[i] = Box(r.position.X - r.anchorWidth / 2, r.position.Y - r.anchorHeight / 2,
                         r.position.X + r.anchorWidth / 2, r.position.Y + r.anchorHeight / 2);
  }
}

// Central difference over trials half a step to either side, leaving out the label's own box. With
// step 0.1, 30 square pixels on the plus side and 50 on the minus side give -200: turning
// clockwise lowers the overlap. step must not be 0.
RectangleGradientDescent::Gradient RectangleGradientDescent::measureGradient(const Entry& entry, double step) const {
  Rectangle turned = entry.rectangle;
  turned.angle = entry.rectangle.angle + step / 2;
  const Box plusBox = turned.convertToRect();
  turned.angle = entry.rectangle.angle - step / 2;
  const Box minusBox = turned.convertToRect();
  unsigned int plusTerms = 0, minusTerms = 0;
  const double plus = tree.calcOverlappingArea(&entry.box, plusBox, plusTerms);
  const double minus = tree.calcOverlappingArea(&entry.box, minusBox, minusTerms);
  Box reach = plusBox;
  reach.addInternalPoint(minusBox.UpperLeftCorner);
  reach.addInternalPoint(minusBox.LowerRightCorner);
  return {(plus - minus) / step, reach, plusTerms <= 2 && minusTerms <= 2};
}

RectangleGradientDescent::Step RectangleGradientDescent::iterate(double step, double threshold,
                                                                 bool includeAnchorBoxes) {
  if (rectangles.empty()) return Step::SETTLED;
  prepareTree(includeAnchorBoxes);
  // A gradient holds for one step width and one choice of anchor boxes.
  if (step != gradientStep || includeAnchorBoxes != gradientAnchorBoxes) gradients.clear();
  gradientStep = step;
  gradientAnchorBoxes = includeAnchorBoxes;
  turns.resize(rectangles.size());
  nextTurns.resize(rectangles.size());
  gradients.resize(rectangles.size());
  bool settled = true, swinging = true;
  for (size_t i = 0; i < rectangles.size(); ++i) {
    if (!gradients[i].valid) gradients[i] = measureGradient(*rectangles[i], step);
    const double gradient = gradients[i].value;
    if (!(threshold > std::fabs(gradient))) settled = false;
    // With threshold 50 a gradient of -200 turns by +1 and one of 30 stays. A gradient equal to
    // the threshold turns, so at threshold 0 even a gradient of 0 does, by +1.
    nextTurns[i] = std::fabs(gradient) < threshold ? 0 : gradient > 0 ? -1 : 1;
    // Turns of 1, -1, 0 followed by -1, 1, 0 are a swing; a single entry that does otherwise keeps
    // the descent going. In the first iteration the last turns are all 0, which no real turn can
    // undo.
    if (nextTurns[i] != -turns[i]) swinging = false;
  }
  if (settled || swinging) return Step::SETTLED;
  applyTurns(step);
  return Step::MOVED;
}

void RectangleGradientDescent::applyTurns(double step) {
  turns.swap(nextTurns);
  movedBoxes.clear();
  for (size_t i = 0; i < rectangles.size(); ++i) {
    if (turns[i] == 0) continue;
    gradients[i].valid = false;
    Entry& entry = *rectangles[i];
    // Both places count: gradients that included the box where it was are as outdated as those it
    // now reaches.
    movedBoxes.push_back(entry.box);
    // Half a step lands on the trial place that was measured.
    entry.rectangle.angle += turns[i] * (step / 2);
    entry.box = entry.rectangle.convertToRect();
    movedBoxes.push_back(entry.box);
  }
  // The kept gradients that the moves may have changed are found through a grid over the moved
  // boxes, so that checking them costs about one look per gradient however many moved.
  movedGrid.build(movedBoxes);
  for (Gradient& gradient : gradients) {
    // Already invalid are the labels that turned and the gradients with more than two terms in a
    // trial.
    if (!gradient.valid) continue;
    movedGrid.forEachNear(gradient.reach, [&](size_t i) {
      const Box& moved = movedBoxes[i];
      // Touching counts: only boxes wholly apart from the trials leave the gradient as it was.
      gradient.valid = gradient.valid && (moved.UpperLeftCorner.X > gradient.reach.LowerRightCorner.X ||
                                          gradient.reach.UpperLeftCorner.X > moved.LowerRightCorner.X ||
                                          moved.UpperLeftCorner.Y > gradient.reach.LowerRightCorner.Y ||
                                          gradient.reach.UpperLeftCorner.Y > moved.LowerRightCorner.Y);
    });
  }
}
