#ifndef VANTREL_MAPSELECTION_H
#define VANTREL_MAPSELECTION_H

#include "ChartPosition.h"

#include <vector2d.h>

#include <list>
#include <utility>
#include <vector>

class IChartElement;
class IChartElementRenderer;
class IChartElementSource;
class IMap2D;

// Of two (select priority, element index) pairs, whether the first comes first: higher priority.
bool pairLess(const std::pair<int, int>& a, const std::pair<int, int>& b);

// Which chart elements lie under a point of the map: the area leaves within a quarter degree of
// the point's position are walked, and every element whose renderer says it is drawn under the
// point is listed once, highest select priority first, equal ones in the order found.
class MapSelection {
 public:
  // renderers: one per element type, null where a type has none.
  MapSelection(IMap2D& map, IChartElementRenderer* const* renderers) : map(map), renderers(renderers) {}

  // point: panel pixels of the position. fold: the box's longitudes are folded into [-180, 180]
  // before the area tree is asked.
  std::vector<int> search(IChartElementSource* chart, const ChartPosition& position,
                          const irr::core::vector2d<int>& point, bool fold);
  void checkAreaSelection(IChartElementSource* chart, const irr::core::vector2d<int>& point, int area,
                          ChartPosition northWest, ChartPosition southEast, std::list<std::pair<int, int>>& found);
  void checkSelection(IChartElement* element, const irr::core::vector2d<int>& point, int index,
                      std::list<std::pair<int, int>>& found);

 private:
  IChartElementRenderer* rendererOfType(int type) const;

  IMap2D& map;
  IChartElementRenderer* const* renderers;
};

#endif
