#ifndef VANTREL_RECTANGLEQUADTREE_H
#define VANTREL_RECTANGLEQUADTREE_H

#include <rect.h>

#include <vector>

// A quadtree over boxes held elsewhere (by address), for summing how much one box overlaps all
// others. A leaf holds at most one box; a node with children keeps the boxes that straddle its
// children's borders. Children in order: top-left, bottom-left, bottom-right, top-right. The
// descent rebuilds it every iteration, so reset keeps the nodes and lists for the next build.
class RectangleQuadTree {
 public:
  using Box = irr::core::rect<double>;

  explicit RectangleQuadTree(const Box& bounds) { reset(bounds); }

  // Empties the tree and gives its root new bounds; the memory stays for the next build.
  void reset(const Box& bounds);
  void insert(Box* box);
  // The overlap measure of box with every stored box except the one at exclude. Per pair it is
  // the product of the two axes' overlaps, each taken from the edge of whichever box starts later
  // to the far edge of the other; for partial overlaps that is the intersection area. Touching
  // edges add nothing.
  double calcOverlappingArea(const Box* exclude, const Box& box) const {
    unsigned int terms = 0;
    return calcOverlappingArea(exclude, box, terms);
  }
  // The same, adding to terms the number of stored boxes that added something.
  double calcOverlappingArea(const Box* exclude, const Box& box, unsigned int& terms) const;

  const Box& getBounds() const { return nodes[0].bounds; }
  const std::vector<Box*>& getEntries() const { return nodes[0].entries; }
  bool isLeaf() const { return nodes[0].firstChild == 0; }

 private:
  // Degenerate boxes (zero size at one point) would split a leaf without end; below this depth
  // they stay together in one node.
  static constexpr int MAX_DEPTH = 48;
  // Straddling boxes are scanned in runs of this many, a run skipped when the query misses its
  // extent, so that the long rows along the upper nodes' middle lines cost little.
  static constexpr size_t RUN = 8;

  // Where a run of stored boxes can reach: the overlap measure of a query with any box of the run
  // is zero when the query lies wholly beyond these.
  struct Extent {
    double minLeft, minTop, maxFarX, maxFarY;
  };

  struct Node {
    Box bounds;
    int depth = 0;
    // Index of the first of four consecutive children in nodes; 0 (the root) for a leaf.
    unsigned int firstChild = 0;
    std::vector<Box*> entries;
    // The entries' boxes as inserted, scanned without following the pointers.
    std::vector<Box> copies;
    std::vector<Extent> runs;
  };

  // Splits a leaf into four children, appending them to nodes.
  void split(unsigned int node);
  // The first child that holds the box wholly, else 0.
  unsigned int childHolding(unsigned int node, const Box& box) const;
  void store(unsigned int node, Box* box);
  double measure(unsigned int node, const Box* exclude, const Box& box, unsigned int& terms) const;

  // The tree, root first; nodes beyond used are kept from an earlier build.
  std::vector<Node> nodes;
  unsigned int used = 0;
};

#endif
