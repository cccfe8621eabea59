#include "BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// At most about this many cells per box, so that boxes far apart make no huge empty grid.
constexpr double CELLS_PER_BOX = 4;

// The cell of an offset from the grid's edge, clamped to the grid; what is not a number lies
// everywhere, so it reaches from the first cell (low) to the last. By the inverse of the cell's
// side: every gradient of every iteration asks, and filing and finding use the same rounding.
size_t cellOf(double offset, double inverseSide, size_t count, bool high) {
  const double cell = offset * inverseSide;
  if (std::isnan(cell)) return high ? count - 1 : 0;
  if (!(cell >= 1)) return 0;
  return cell >= static_cast<double>(count - 1) ? count - 1 : static_cast<size_t>(cell);
}

}  // namespace

void BoxGrid::build(const std::vector<Box>& boxes) {
  starts.clear();
  if (boxes.empty()) return;
  extent = Box(boxes.front().UpperLeftCorner, boxes.front().UpperLeftCorner);
  double widths = 0, heights = 0;
  for (const Box& box : boxes) {
    extent.addInternalPoint(box.UpperLeftCorner);
    extent.addInternalPoint(box.LowerRightCorner);
    widths += std::fabs(box.getWidth());
    heights += std::fabs(box.getHeight());
  }
  const double count = static_cast<double>(boxes.size());
  const double width = extent.getWidth(), height = extent.getHeight();
  const double cellSide =
      std::max({2 * std::max(widths, heights) / count, std::sqrt(width * height / (CELLS_PER_BOX * count)), 1.0});
  inverseSide = 1 / cellSide;
  const double most = CELLS_PER_BOX * count + 2;
  columns = cellOf(width, inverseSide, static_cast<size_t>(most), false) + 1;
  rows = cellOf(height, inverseSide, static_cast<size_t>(most), false) + 1;
  // Counted first, then filed in place: two passes over the boxes, no list per cell.
  starts.assign(columns * rows + 1, 0);
  for (const Box& box : boxes) {
    const Range r = range(box);
    for (size_t y = r.firstRow; y <= r.lastRow; ++y)
      for (size_t x = r.firstColumn; x <= r.lastColumn; ++x) ++starts[y * columns + x + 1];
  }
  for (size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
  filed.resize(starts.back());
  cursor.assign(starts.begin(), starts.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Range r = range(boxes[i]);
    for (size_t y = r.firstRow; y <= r.lastRow; ++y)
      for (size_t x = r.firstColumn; x <= r.lastColumn; ++x) filed[cursor[y * columns + x]++] = i;
  }
}

bool BoxGrid::apart(const Box& query) const {
  return std::min(query.UpperLeftCorner.X, query.LowerRightCorner.X) > extent.LowerRightCorner.X ||
         std::max(query.UpperLeftCorner.X, query.LowerRightCorner.X) < extent.UpperLeftCorner.X ||
         std::min(query.UpperLeftCorner.Y, query.LowerRightCorner.Y) > extent.LowerRightCorner.Y ||
         std::max(query.UpperLeftCorner.Y, query.LowerRightCorner.Y) < extent.UpperLeftCorner.Y;
}

// A box reaching beyond the grid is filed, and found, at its edge.
BoxGrid::Range BoxGrid::range(const Box& box) const {
  const double left = std::min(box.UpperLeftCorner.X, box.LowerRightCorner.X) - extent.UpperLeftCorner.X;
  const double right = std::max(box.UpperLeftCorner.X, box.LowerRightCorner.X) - extent.UpperLeftCorner.X;
  const double top = std::min(box.UpperLeftCorner.Y, box.LowerRightCorner.Y) - extent.UpperLeftCorner.Y;
  const double bottom = std::max(box.UpperLeftCorner.Y, box.LowerRightCorner.Y) - extent.UpperLeftCorner.Y;
  return {cellOf(left, inverseSide, columns, false), cellOf(right, inverseSide, columns, true),
          cellOf(top, inverseSide, rows, false), cellOf(bottom, inverseSide, rows, true)};
}
