#ifndef VANTREL_RECTANGLEQUADTREE_H
#define VANTREL_RECTANGLEQUADTREE_H

#include <rect.h>

#include <vector>

// A quadtree over boxes held elsewhere (by address), for summing how much one box overlaps all
// others. A box goes down to the leaf that holds its middle, however far it reaches beyond that
// leaf; each node knows how far the boxes below it reach, so a query visits only the nodes whose
// boxes can touch it, and grows with the logarithm of the count rather than with the boxes lying
// across the middle lines. A leaf holds at most one box; only boxes whose middle lies outside the
// tree's area stay at the root, next to its children. Children in order: top-left, bottom-left,
// bottom-right, top-right. The descent rebuilds it every iteration, so reset keeps the nodes and
// lists for the next build.
class RectangleQuadTree {
 public:
  using Box = irr::core::rect<double>;

  explicit RectangleQuadTree(const Box& bounds) { reset(bounds); }

  // Empties the tree and gives its root new bounds; the memory stays for the next build.
  void reset(const Box& bounds);
  void insert(Box* box);
  // Reads every stored box again from its address, after the boxes moved; each stays in the node
  // it was stored in, which the queries allow for (they follow where the boxes reach).
  void refresh();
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
  // Boxes with one middle (degenerate ones at one point above all) would split a leaf without
  // end; below this depth they stay together in one node.
  static constexpr int MAX_DEPTH = 48;
  // A leaf splits when one more box comes than it holds.
  static constexpr size_t LEAF_BOXES = 8;
  // A node's boxes are scanned in runs of this many, a run skipped when the query misses its
  // extent.
  static constexpr size_t RUN = 8;

  // Where boxes can reach: the overlap measure of a query with any of them is zero when the query
  // lies wholly beyond these.
  struct Extent {
    double minLeft, minTop, maxFarX, maxFarY;
    void add(const Box& box);
    void add(const Extent& other);
    bool misses(const Box& query, double farX, double farY) const {
      return minLeft > farX || minTop > farY || !(maxFarX > query.UpperLeftCorner.X) ||
             !(maxFarY > query.UpperLeftCorner.Y);
    }
  };

  struct Node {
    Box bounds;
    double midX = 0, midY = 0;
    int depth = 0;
    // Index of the first of four consecutive children in nodes; 0 (the root) for a leaf.
    unsigned int firstChild = 0;
    std::vector<Box*> entries;
    // The entries' boxes as inserted, scanned without following the pointers.
    std::vector<Box> copies;
    std::vector<Extent> runs;
    // Every box of this node and of the nodes below it, once brought up to date.
    Extent reach;
  };

  // Splits a leaf into four children, appending them to nodes.
  void split(unsigned int node);
  void setBounds(Node& node, const Box& bounds, int depth);
  // The first child (in their order) whose area holds the box's middle, borders included; the
  // middle must lie in the node's area.
  unsigned int childHolding(unsigned int node, const Box& box) const;
  // The reaches, children before parents, from the boxes stored since the last query.
  void updateReaches() const;
  void store(unsigned int node, Box* box);
  // Stores the box in the child holding its middle, or in the node itself when none does.
  void storeBelow(unsigned int node, Box* box);
  double measure(unsigned int node, const Box* exclude, const Box& box, double farX, double farY,
                 unsigned int& terms) const;

  // The tree, root first; nodes beyond used are kept from an earlier build.
  // Mutable: the reaches are brought up to date by the first query after an insertion.
  mutable std::vector<Node> nodes;
  unsigned int used = 0;
  mutable bool reachesStale = false;
  // The boxes of a leaf that splits, on their way down; kept so that a build allocates nothing.
  std::vector<Box*> moving;
};

#endif
