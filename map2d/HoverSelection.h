#ifndef VANTREL_HOVERSELECTION_H
#define VANTREL_HOVERSELECTION_H

#include "ChartPosition.h"

#include <vector2d.h>

#include <vector>

class IChartElementSource;
class MapSelection;

// The chart elements under the crosshair while the user inspects the map: searched again only
// when the crosshair moved by more than 2 m, so that a still map keeps its selection and the row
// the user chose in it.
class HoverSelection {
 public:
  explicit HoverSelection(MapSelection& search) : search(search) {}

  // The crosshair at the panel point, over the position.
  void update(IChartElementSource* chart, const ChartPosition& position, const irr::core::vector2d<int>& point);
  // The element shown highlighted and acted on (the chosen row of the selection); -1 with none.
  int selectedElement();

  // Element indices under the crosshair, highest select priority first.
  std::vector<int> selection;
  int hoverElement = -1;
  // The row of the selection the user chose.
  int selectOffset = 0;
  unsigned selectedIndex = 0;
  ChartPosition selectionQueryPosition{0, 0};

 private:
  MapSelection& search;
};

#endif
