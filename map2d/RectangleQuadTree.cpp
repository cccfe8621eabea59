#include "RectangleQuadTree.h"

#include <algorithm>
#include <limits>

namespace {

using Box = irr::core::rect<double>;

double pairMeasure(const Box& query, const Box& stored) {
  const double width = stored.UpperLeftCorner.X > query.UpperLeftCorner.X
                           ? query.LowerRightCorner.X - stored.UpperLeftCorner.X
                           : stored.LowerRightCorner.X - query.UpperLeftCorner.X;
  const double height = stored.UpperLeftCorner.Y > query.UpperLeftCorner.Y
                            ? query.LowerRightCorner.Y - stored.UpperLeftCorner.Y
                            : stored.LowerRightCorner.Y - query.UpperLeftCorner.Y;
  return width > 0 && height > 0 ? width * height : 0.0;
}

bool overlapsStrictly(const Box& a, const Box& b) {
  return a.LowerRightCorner.Y > b.UpperLeftCorner.Y && a.UpperLeftCorner.Y < b.LowerRightCorner.Y &&
         a.LowerRightCorner.X > b.UpperLeftCorner.X && a.UpperLeftCorner.X < b.LowerRightCorner.X;
}

bool holds(const Box& outer, const Box& inner) {
  return outer.UpperLeftCorner.X <= inner.UpperLeftCorner.X && outer.UpperLeftCorner.Y <= inner.UpperLeftCorner.Y &&
         inner.LowerRightCorner.X <= outer.LowerRightCorner.X && inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

}  // namespace

void RectangleQuadTree::reset(const Box& bounds) {
  for (unsigned int i = 0; i < used; ++i) {
    nodes[i].entries.clear();
    nodes[i].copies.clear();
    nodes[i].runs.clear();
  }
  if (nodes.empty()) nodes.emplace_back();
  nodes[0].bounds = bounds;
  nodes[0].depth = 0;
  nodes[0].firstChild = 0;
  used = 1;
}

unsigned int RectangleQuadTree::childHolding(unsigned int node, const Box& box) const {
  const unsigned int first = nodes[node].firstChild;
  for (unsigned int child = first; child < first + 4; ++child) {
    if (holds(nodes[child].bounds, box)) return child;
  }
  return 0;
}

void RectangleQuadTree::split(unsigned int node) {
  const Box bounds = nodes[node].bounds;
  const double left = bounds.UpperLeftCorner.X, top = bounds.UpperLeftCorner.Y;
  const double right = bounds.LowerRightCorner.X, bottom = bounds.LowerRightCorner.Y;
  const double midX = (left + right) * 0.5, midY = (top + bottom) * 0.5;
  const Box areas[4] = {{left, top, midX, midY}, {left, midY, midX, bottom}, {midX, midY, right, bottom},
                        {midX, top, right, midY}};
  if (nodes.size() < used + 4) nodes.resize(used + 4);
  for (unsigned int i = 0; i < 4; ++i) {
    Node& child = nodes[used + i];
    child.bounds = areas[i];
    child.depth = nodes[node].depth + 1;
    child.firstChild = 0;
  }
  nodes[node].firstChild = used;
  used += 4;
}

void RectangleQuadTree::store(unsigned int node, Box* box) {
  Node& n = nodes[node];
  if (n.entries.size() % RUN == 0) {
    const double inf = std::numeric_limits<double>::infinity();
    n.runs.push_back({inf, inf, -inf, -inf});
  }
  Extent& run = n.runs.back();
  run.minLeft = std::min(run.minLeft, box->UpperLeftCorner.X);
  run.minTop = std::min(run.minTop, box->UpperLeftCorner.Y);
  run.maxFarX = std::max({run.maxFarX, box->UpperLeftCorner.X, box->LowerRightCorner.X});
  run.maxFarY = std::max({run.maxFarY, box->UpperLeftCorner.Y, box->LowerRightCorner.Y});
  n.entries.push_back(box);
  n.copies.push_back(*box);
}

void RectangleQuadTree::insert(Box* box) {
  unsigned int node = 0;
  for (;;) {
    if (nodes[node].firstChild == 0) {
      if (nodes[node].entries.empty() || nodes[node].depth >= MAX_DEPTH) {
        store(node, box);
        return;
      }
      Box* held = nodes[node].entries.front();
      nodes[node].entries.clear();
      nodes[node].copies.clear();
      nodes[node].runs.clear();
      split(node);
      const unsigned int child = childHolding(node, *held);
      if (child) {
        store(child, held);
      } else {
        store(node, held);
      }
    }
    const unsigned int child = childHolding(node, *box);
    if (!child) {
      store(node, box);
      return;
    }
    node = child;
  }
}

double RectangleQuadTree::calcOverlappingArea(const Box* exclude, const Box& box, unsigned int& terms) const {
  return measure(0, exclude, box, terms);
}

double RectangleQuadTree::measure(unsigned int node, const Box* exclude, const Box& box, unsigned int& terms) const {
  const Node& n = nodes[node];
  // A stored box adds something only when it starts no later than the query's far edge and
  // reaches beyond the query's near edge, on both axes (whatever way round its corners are).
  const double farX = std::max(box.UpperLeftCorner.X, box.LowerRightCorner.X);
  const double farY = std::max(box.UpperLeftCorner.Y, box.LowerRightCorner.Y);
  double sum = 0;
  for (size_t r = 0; r < n.runs.size(); ++r) {
    const Extent& run = n.runs[r];
    if (run.minLeft > farX || run.minTop > farY || !(run.maxFarX > box.UpperLeftCorner.X) ||
        !(run.maxFarY > box.UpperLeftCorner.Y)) {
      continue;
    }
    const size_t end = std::min(n.entries.size(), (r + 1) * RUN);
    for (size_t i = r * RUN; i < end; ++i) {
      const double term = n.entries[i] != exclude ? pairMeasure(box, n.copies[i]) : 0.0;
      if (term == 0) continue;
      sum += term;
      ++terms;
    }
  }
  if (n.firstChild == 0) return sum;
  for (unsigned int child = n.firstChild; child < n.firstChild + 4; ++child) {
    if (overlapsStrictly(box, nodes[child].bounds)) sum += measure(child, exclude, box, terms);
  }
  return sum;
}
