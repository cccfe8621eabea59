#include "RectangleGradientDescent.h"

#include "RectangleQuadTree.h"

#include <cmath>

using Box = irr::core::rect<double>;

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

RectangleGradientDescent::Entry* RectangleGradientDescent::addRectangle(const Rectangle& rectangle) {
  rectangles.push_back(std::make_unique<Entry>(Entry{rectangle, rectangle.convertToRect()}));
  return rectangles.back().get();
}

bool RectangleGradientDescent::optimize(unsigned int maxIterations, double step, double threshold,
                                        bool includeAnchorBoxes) {
  for (unsigned int i = 0; i < maxIterations; ++i) {
    if (iterate(step, threshold, includeAnchorBoxes) == Step::SETTLED) return true;
  }
  return false;
}

RectangleGradientDescent::Step RectangleGradientDescent::iterate(double step, double threshold,
                                                                 bool includeAnchorBoxes) {
  if (rectangles.empty()) return Step::SETTLED;
  RectangleQuadTree tree(spaceLimit);
  for (const auto& entry : rectangles) tree.insert(&entry->box);
  std::vector<Box> anchorBoxes;
  if (includeAnchorBoxes) {
    anchorBoxes.reserve(rectangles.size());
    for (const auto& entry : rectangles) {
      const Rectangle& r = entry->rectangle;
      anchorBoxes.emplace_back(r.position.X - r.anchorWidth / 2, r.position.Y - r.anchorHeight / 2,
                               r.position.X + r.anchorWidth / 2, r.position.Y + r.anchorHeight / 2);
    }
    for (Box& box : anchorBoxes) tree.insert(&box);
  }
  std::vector<double> gradients(rectangles.size());
  bool settled = true;
  for (size_t i = 0; i < rectangles.size(); ++i) {
    const Entry& entry = *rectangles[i];
    Rectangle turned = entry.rectangle;
    turned.angle = entry.rectangle.angle + step / 2;
    const double plus = tree.calcOverlappingArea(&entry.box, turned.convertToRect());
    turned.angle = entry.rectangle.angle - step / 2;
    const double minus = tree.calcOverlappingArea(&entry.box, turned.convertToRect());
    gradients[i] = (plus - minus) / step;
    if (!(threshold > std::fabs(gradients[i]))) settled = false;
  }
  if (settled) return Step::SETTLED;
  for (size_t i = 0; i < rectangles.size(); ++i) {
    if (std::fabs(gradients[i]) < threshold) continue;
    Entry& entry = *rectangles[i];
    entry.rectangle.angle += gradients[i] > 0 ? -step / 2 : step / 2;
    entry.box = entry.rectangle.convertToRect();
  }
  return Step::MOVED;
}
