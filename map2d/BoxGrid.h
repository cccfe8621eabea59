#ifndef VANTREL_BOXGRID_H
#define VANTREL_BOXGRID_H

#include <rect.h>

#include <cstddef>
#include <vector>

// Files boxes under the cells of a uniform grid laid over them, so that the boxes near a query box
// are found without looking at all of them. Built anew for each set of boxes; the memory stays.
class BoxGrid {
 public:
  using Box = irr::core::rect<double>;

  // Lays the grid over the boxes, its cells about twice their mean size (fewer where they lie far
  // apart), and files each box under every cell it covers. The boxes are read only here.
  void build(const std::vector<Box>& boxes);

  // Calls found with the index of every box filed under a cell the query covers or touches: every
  // box that overlaps or touches the query among others, some more than once.
  template <typename Found>
  void forEachNear(const Box& query, Found found) const {
    if (starts.empty() || apart(query)) return;
    const Range r = range(query);
    for (size_t row = r.firstRow; row <= r.lastRow; ++row) {
      for (size_t column = r.firstColumn; column <= r.lastColumn; ++column) {
        const size_t cell = row * columns + column;
        for (size_t i = starts[cell]; i < starts[cell + 1]; ++i) found(filed[i]);
      }
    }
  }

 private:
  struct Range {
    size_t firstColumn, lastColumn, firstRow, lastRow;
  };

  bool apart(const Box& query) const;
  Range range(const Box& box) const;

  Box extent;
  // One over the side of a cell.
  double inverseSide = 1;
  size_t columns = 0, rows = 0;
  // The boxes' indices cell by cell: those of cell c are filed[starts[c]] to filed[starts[c + 1] - 1].
  // Empty when there are no boxes.
  std::vector<size_t> starts;
  std::vector<size_t> filed;
  // Where the next index of each cell goes while filing.
  std::vector<size_t> cursor;
};

#endif
