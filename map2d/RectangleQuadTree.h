#ifndef VANTREL_RECTANGLEQUADTREE_H
#define VANTREL_RECTANGLEQUADTREE_H

#include <rect.h>

#include <array>
#include <memory>
#include <vector>

// A quadtree over boxes held elsewhere (by address, never copied), for summing how much one box
// overlaps all others. A leaf holds at most one box; a node with children keeps the boxes that
// straddle its children's borders. Children in order: top-left, bottom-left, bottom-right,
// top-right.
class RectangleQuadTree {
 public:
  using Box = irr::core::rect<double>;

  explicit RectangleQuadTree(const Box& bounds) : bounds(bounds) {}

  void insert(Box* box);
  // The overlap measure of box with every stored box except the one at exclude. Per pair it is
  // the product of the two axes' overlaps, each taken from the edge of whichever box starts later
  // to the far edge of the other; for partial overlaps that is the intersection area. Touching
  // edges add nothing.
  double calcOverlappingArea(const Box* exclude, const Box& box) const;

  const Box& getBounds() const { return bounds; }
  const std::vector<Box*>& getEntries() const { return entries; }
  bool isLeaf() const { return !children[0]; }
  const RectangleQuadTree* getChild(int index) const { return children[index].get(); }

 private:
  // Degenerate boxes (zero size at one point) would split a leaf without end; below this depth
  // they stay together in one node.
  static constexpr int MAX_DEPTH = 48;

  RectangleQuadTree(const Box& bounds, int depth) : bounds(bounds), depth(depth) {}
  void split();
  // The first child that holds the box wholly, else null.
  RectangleQuadTree* childHolding(const Box& box) const;

  Box bounds;
  int depth = 0;
  std::vector<Box*> entries;
  std::array<std::unique_ptr<RectangleQuadTree>, 4> children;
};

#endif
