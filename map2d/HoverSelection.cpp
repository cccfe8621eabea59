/*
 * Keeps the elements last found at the crosshair and maps the user's row offset onto them.
 */
#include "HoverSelection.h"

#include "MapSelection.h"
#include "mathUtils.h"

namespace {

constexpr double SEARCH_AGAIN_METRES = 2.0;

}  // namespace

void HoverSelection::update(IChartElementSource* chart, const ChartPosition& position,
                            const irr::core::vector2d<int>& point) {
  if (calcDistance2(position, selectionQueryPosition) <= SEARCH_AGAIN_METRES) return;
  selectionQueryPosition = position;
  selection = search.search(chart, position, point, true);
  hoverElement = selection.empty() ? -1 : selection.front();
  // The offset survives a new search that finds something and is reset only when nothing is found.
  if (selection.empty()) selectOffset = 0;
}

int HoverSelection::selectedElement() {
  if (hoverElement == -1 || selection.empty()) return -1;
  // A negative row counts from the end.
  const int size = static_cast<int>(selection.size());
  // With 3 elements, offset -1 gives (-1 + 3) % 3 = 2, the last row, and offset 4 gives row 1.
  selectedIndex = static_cast<unsigned>(((selectOffset % size) + size) % size);
  return selection[selectedIndex];
}
