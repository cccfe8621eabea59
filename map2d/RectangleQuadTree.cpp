/*
 * Sums how much a query box overlaps the stored boxes, looking only into parts of a quadtree that
 * can add something. Boxes are sorted into nodes by their middles, but queries rely on the extents
 * of what each node holds, so a box may outgrow or leave its node's area. The caller owns the
 * boxes; the tree keeps their addresses and copies, and needs refresh after they change. Inserting
 * and refreshing mark the nodes' reaches stale, and the next query rebuilds them before
 * descending.
 */
#include "RectangleQuadTree.h"

#include <algorithm>
#include <limits>

namespace {

using Box = irr::core::rect<double>;

// Each side runs from the later near edge to the far edge of the box that starts first. A query
// from 0 to 100 gives 40 with a stored box from 60 to 150, and 90 with one from 10 to 20. Touching
// boxes give 0; both sides are tested because two negative ones would multiply to a positive area.
double pairMeasure(const Box& query, const Box& stored) {
  const double width = stored.UpperLeftCorner.X > query.UpperLeftCorner.X
                           ? query.LowerRightCorner.X - stored.UpperLeftCorner.X
                           : stored.LowerRightCorner.X - query.UpperLeftCorner.X;
  const double height = stored.UpperLeftCorner.Y > query.UpperLeftCorner.Y
                            ? query.LowerRightCorner.Y - stored.UpperLeftCorner.Y
                            : stored.LowerRightCorner.Y - query.UpperLeftCorner.Y;
  return width > 0 && height > 0 ? width * height : 0.0;
}

double middleX(const Box& box) { return (box.UpperLeftCorner.X + box.LowerRightCorner.X) * 0.5; }
double middleY(const Box& box) { return (box.UpperLeftCorner.Y + box.LowerRightCorner.Y) * 0.5; }

// Borders included, so that the four children of a node hold every point of it.
bool holdsMiddleOf(const Box& area, const Box& box) {
  const double x = middleX(box), y = middleY(box);
  return area.UpperLeftCorner.X <= x && x <= area.LowerRightCorner.X && area.UpperLeftCorner.Y <= y &&
         y <= area.LowerRightCorner.Y;
}

constexpr double INF = std::numeric_limits<double>::infinity();

}  // namespace

// pairMeasure compares upper-left corners, so these alone set the near edges. The far edges take
// both corners, or a box with swapped corners could be passed over although it adds something.
void RectangleQuadTree::Extent::add(const Box& box) {
  minLeft = std::min(minLeft, box.UpperLeftCorner.X);
  minTop = std::min(minTop, box.UpperLeftCorner.Y);
  maxFarX = std::max({maxFarX, box.UpperLeftCorner.X, box.LowerRightCorner.X});
  maxFarY = std::max({maxFarY, box.UpperLeftCorner.Y, box.LowerRightCorner.Y});
}

void RectangleQuadTree::Extent::add(const Extent& other) {
  minLeft = std::min(minLeft, other.minLeft);
  minTop = std::min(minTop, other.minTop);
  maxFarX = std::max(maxFarX, other.maxFarX);
  maxFarY = std::max(maxFarY, other.maxFarY);
}

void RectangleQuadTree::reset(const Box& bounds) {
  // Nodes beyond used are already empty, so split can hand them out again without clearing.
  for (unsigned int i = 0; i < used; ++i) {
    nodes[i].entries.clear();
    nodes[i].copies.clear();
    nodes[i].runs.clear();
  }
  if (nodes.empty()) nodes.emplace_back();
  setBounds(nodes[0], bounds, 0);
  used = 1;
  reachesStale = false;
}

void RectangleQuadTree::setBounds(Node& node, const Box& bounds, int depth) {
  node.bounds = bounds;
  node.midX = (bounds.UpperLeftCorner.X + bounds.LowerRightCorner.X) * 0.5;
  node.midY = (bounds.UpperLeftCorner.Y + bounds.LowerRightCorner.Y) * 0.5;
  node.depth = depth;
  // 0 marks a leaf: node 0 is the root and can't be a child.
  node.firstChild = 0;
  // An empty extent, which the first box or extent added replaces entirely.
  node.reach = {INF, INF, -INF, -INF};
}

unsigned int RectangleQuadTree::childHolding(unsigned int node, const Box& box) const {
  // Top-left, bottom-left, bottom-right, top-right: a middle on a border goes to the first of them.
  const Node& n = nodes[node];
  const double x = middleX(box), y = middleY(box);
  if (x <= n.midX) return n.firstChild + (y <= n.midY ? 0 : 1);
  return n.firstChild + (y >= n.midY ? 2 : 3);
}

void RectangleQuadTree::split(unsigned int node) {
  // Copied, not referenced: the resize below may move the nodes.
  const Box bounds = nodes[node].bounds;
  const double left = bounds.UpperLeftCorner.X, top = bounds.UpperLeftCorner.Y;
  const double right = bounds.LowerRightCorner.X, bottom = bounds.LowerRightCorner.Y;
  const double midX = nodes[node].midX, midY = nodes[node].midY;
  // The order has to match childHolding, which computes a child's index from it.
  const Box areas[4] = {{left, top, midX, midY}, {left, midY, midX, bottom}, {midX, midY, right, bottom},
                        {midX, top, right, midY}};
  if (nodes.size() < used + 4) nodes.resize(used + 4);
  for (unsigned int i = 0; i < 4; ++i) setBounds(nodes[used + i], areas[i], nodes[node].depth + 1);
  nodes[node].firstChild = used;
  used += 4;
}

void RectangleQuadTree::store(unsigned int node, Box* box) {
  Node& n = nodes[node];
  // Entry k belongs to run k / RUN, so entries, copies and runs must grow together.
  if (n.entries.size() % RUN == 0) n.runs.push_back({INF, INF, -INF, -INF});
  n.runs.back().add(*box);
  n.entries.push_back(box);
  n.copies.push_back(*box);
}

void RectangleQuadTree::storeBelow(unsigned int node, Box* box) {
  const bool inside = node != 0 || holdsMiddleOf(nodes[0].bounds, *box);
  store(inside ? childHolding(node, *box) : node, box);
}

void RectangleQuadTree::insert(Box* box) {
  reachesStale = true;
  if (!holdsMiddleOf(nodes[0].bounds, *box)) {
    store(0, box);
    return;
  }
  unsigned int node = 0;
  for (;;) {
    if (nodes[node].firstChild == 0) {
      // The depth limit ends the splitting for boxes with the same middle, which no split can
      // separate; such a leaf grows past LEAF_BOXES.
      if (nodes[node].entries.size() < LEAF_BOXES || nodes[node].depth >= MAX_DEPTH) {
        store(node, box);
        return;
      }
      // The leaf's boxes move down (the root's boxes from outside its area stay).
      moving.swap(nodes[node].entries);
      nodes[node].copies.clear();
      nodes[node].runs.clear();
      split(node);
      for (Box* held : moving) storeBelow(node, held);
      moving.clear();
    }
    // The child may be full as well when all the boxes went to it; the loop then splits it in
    // turn.
    node = childHolding(node, *box);
  }
}

// Boxes stay in the nodes they were inserted into, even when their middles have left. Results stay
// right because the extents are rebuilt, but far moves widen them and queries then skip less.
void RectangleQuadTree::refresh() {
  for (unsigned int i = 0; i < used; ++i) {
    Node& n = nodes[i];
    n.runs.clear();
    for (size_t k = 0; k < n.entries.size(); ++k) {
      n.copies[k] = *n.entries[k];
      if (k % RUN == 0) n.runs.push_back({INF, INF, -INF, -INF});
      n.runs.back().add(n.copies[k]);
    }
  }
  reachesStale = true;
}

void RectangleQuadTree::updateReaches() const {
  // Children have higher indices than their parent, so going backwards finds their reaches
  // finished.
  for (unsigned int i = used; i-- > 0;) {
    Node& n = nodes[i];
    n.reach = {INF, INF, -INF, -INF};
    for (const Extent& run : n.runs) n.reach.add(run);
    if (n.firstChild == 0) continue;
    for (unsigned int child = n.firstChild; child < n.firstChild + 4; ++child) n.reach.add(nodes[child].reach);
  }
  reachesStale = false;
}

// exclude is matched by address, so another box at the same place still counts. terms is added to,
// not reset, so the caller starts it at 0.
double RectangleQuadTree::calcOverlappingArea(const Box* exclude, const Box& box, unsigned int& terms) const {
  // A stored box adds something only when it starts no later than the query's far edge and
  // reaches beyond the query's near edge, on both axes (whatever way round its corners are).
  const double farX = std::max(box.UpperLeftCorner.X, box.LowerRightCorner.X);
  const double farY = std::max(box.UpperLeftCorner.Y, box.LowerRightCorner.Y);
  if (reachesStale) updateReaches();
  return measure(0, exclude, box, farX, farY, terms);
}

double RectangleQuadTree::measure(unsigned int node, const Box* exclude, const Box& box, double farX, double farY,
                                  unsigned int& terms) const {
  const Node& n = nodes[node];
  double sum = 0;
  // Below the root, a node with children holds no boxes itself; the root may keep those from
  // outside its area.
  for (size_t r = 0; r < n.runs.size(); ++r) {
    if (n.runs[r].misses(box, farX, farY)) continue;
    const size_t end = std::min(n.entries.size(), (r + 1) * RUN);
    for (size_t i = r * RUN; i < end; ++i) {
      const double term = n.entries[i] != exclude ? pairMeasure(box, n.copies[i]) : 0.0;
      // Boxes that add nothing are left out of terms, which thus counts the summands.
      if (term == 0) continue;
      sum += term;
      ++terms;
    }
  }
  if (n.firstChild == 0) return sum;
  for (unsigned int child = n.firstChild; child < n.firstChild + 4; ++child) {
    if (!nodes[child].reach.misses(box, farX, farY)) sum += measure(child, exclude, box, farX, farY, terms);
  }
  return sum;
}
