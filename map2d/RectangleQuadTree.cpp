#include "RectangleQuadTree.h"

namespace {

double pairMeasure(const irr::core::rect<double>& query, const irr::core::rect<double>& stored) {
  const double width = stored.UpperLeftCorner.X > query.UpperLeftCorner.X
                           ? query.LowerRightCorner.X - stored.UpperLeftCorner.X
                           : stored.LowerRightCorner.X - query.UpperLeftCorner.X;
  const double height = stored.UpperLeftCorner.Y > query.UpperLeftCorner.Y
                            ? query.LowerRightCorner.Y - stored.UpperLeftCorner.Y
                            : stored.LowerRightCorner.Y - query.UpperLeftCorner.Y;
  return width > 0 && height > 0 ? width * height : 0.0;
}

bool overlapsStrictly(const irr::core::rect<double>& a, const irr::core::rect<double>& b) {
  return a.LowerRightCorner.Y > b.UpperLeftCorner.Y && a.UpperLeftCorner.Y < b.LowerRightCorner.Y &&
         a.LowerRightCorner.X > b.UpperLeftCorner.X && a.UpperLeftCorner.X < b.LowerRightCorner.X;
}

bool holds(const irr::core::rect<double>& outer, const irr::core::rect<double>& inner) {
  return outer.UpperLeftCorner.X <= inner.UpperLeftCorner.X && outer.UpperLeftCorner.Y <= inner.UpperLeftCorner.Y &&
         inner.LowerRightCorner.X <= outer.LowerRightCorner.X && inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

}  // namespace

RectangleQuadTree* RectangleQuadTree::childHolding(const Box& box) const {
  for (const auto& child : children) {
    if (holds(child->bounds, box)) return child.get();
  }
  return nullptr;
}

void RectangleQuadTree::split() {
  const double left = bounds.UpperLeftCorner.X, top = bounds.UpperLeftCorner.Y;
  const double right = bounds.LowerRightCorner.X, bottom = bounds.LowerRightCorner.Y;
  const double midX = (left + right) * 0.5, midY = (top + bottom) * 0.5;
  const Box areas[4] = {{left, top, midX, midY}, {left, midY, midX, bottom}, {midX, midY, right, bottom},
                        {midX, top, right, midY}};
  for (int i = 0; i < 4; ++i) children[i].reset(new RectangleQuadTree(areas[i], depth + 1));
}

void RectangleQuadTree::insert(Box* box) {
  RectangleQuadTree* node = this;
  for (;;) {
    if (node->isLeaf()) {
      if (node->entries.empty() || node->depth >= MAX_DEPTH) {
        node->entries.push_back(box);
        return;
      }
      Box* held = node->entries.front();
      node->entries.clear();
      node->split();
      RectangleQuadTree* child = node->childHolding(*held);
      (child ? child : node)->insert(held);
    }
    RectangleQuadTree* child = node->childHolding(*box);
    if (!child) {
      node->entries.push_back(box);
      return;
    }
    node = child;
  }
}

double RectangleQuadTree::calcOverlappingArea(const Box* exclude, const Box& box) const {
  double sum = 0;
  for (const Box* stored : entries) {
    if (stored != exclude) sum += pairMeasure(box, *stored);
  }
  if (isLeaf()) return sum;
  for (const auto& child : children) {
    if (overlapsStrictly(box, child->bounds)) sum += child->calcOverlappingArea(exclude, box);
  }
  return sum;
}
