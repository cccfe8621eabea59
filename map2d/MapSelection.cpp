/*
 * Finds the chart elements under a map point by narrowing down in steps. search builds a box
 * around the position and asks the chart for the areas that fit it, checkAreaSelection descends
 * from each area to its leaves, and checkSelection lets the element's renderer decide. All of them
 * add to one shared list of priority and index pairs, which search sorts at the end and reduces to
 * indices.
 */
#include "MapSelection.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaQuery.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "mathUtils.h"

#include <algorithm>

namespace {

// Half the side of the search box, in degrees.
constexpr double BOX_HALF_SIDE = 0.25;

}  // namespace

bool pairLess(const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; }

IChartElementRenderer* MapSelection::rendererOfType(int type) const {
  return renderers && IChartElement::isType(type) ? renderers[type] : nullptr;
}

std::vector<int> MapSelection::search(IChartElementSource* chart, const ChartPosition& position,
                                      const irr::core::vector2d<int>& point, bool fold) {
  if (!chart) return {};
  double west = position.longitude - BOX_HALF_SIDE, east = position.longitude + BOX_HALF_SIDE;
  // Near the date line the folded west edge can exceed the east one: a longitude of 179.9 gives
  // 179.65 and -179.85.
  if (fold) {
    west = fold180(west);
    east = fold180(east);
  }
  const ChartPosition northWest{west, Latitudinize(position.latitude + BOX_HALF_SIDE)};
  const ChartPosition southEast{east, Latitudinize(position.latitude - BOX_HALF_SIDE)};
  std::list<std::pair<int, int>> found;
  for (const int area : chart->getBestFittingAreaList(northWest, southEast, 1.0)) {
    checkAreaSelection(chart, point, area, northWest, southEast, found);
  }
  // A list's sort is stable: equal priorities keep the order of discovery.
  found.sort(pairLess);
  std::vector<int> indices;
  for (const auto& entry : found) indices.push_back(entry.second);
  return indices;
}

void MapSelection::checkAreaSelection(IChartElementSource* chart, const irr::core::vector2d<int>& point, int area,
                                      ChartPosition northWest, ChartPosition southEast,
                                      std::list<std::pair<int, int>>& found) {
  IArea* node = chart->getArea(area);
  if (!node) return;
  // Inner nodes are not tested against the box; their whole subtree is walked and only leaves are
  // compared with it.
  if (!node->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(node)->children) {
      checkAreaSelection(chart, point, child, northWest, southEast, found);
    }
    return;
  }
  if (!AreaQuery::of(northWest, southEast).overlaps(node)) return;
  auto* leaf = static_cast<AreaLeaf*>(node);
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    const int index = leaf->elements[i];
    const unsigned char* summary = leaf->getSummary(i);
    // The low six bits of the summary's first byte give the element type. The renderer can then
    // rule the element out before it is fetched; a type without a renderer passes here and is
    // refused by checkSelection.
    IChartElementRenderer* renderer = rendererOfType(summary[0] & 0x3F);
    if (renderer && !renderer->isPotentiallyRenderable(index, &map, reinterpret_cast<const char*>(summary))) continue;
    if (IChartElement* element = chart->getChartElement(index)) checkSelection(element, point, index, found);
  }
}

void MapSelection::checkSelection(IChartElement* element, const irr::core::vector2d<int>& point, int index,
                                  std::list<std::pair<int, int>>& found) {
  IChartElementRenderer* renderer = rendererOfType(element->getType());
  if (!renderer || !renderer->isMouseOver2D(&map, element, index, point)) return;
  // The same index can be met more than once during the walk, so a repeat is dropped by index
  // alone.
  const bool known = std::any_of(found.begin(), found.end(), [index](const auto& entry) { return entry.second == index; });
  if (known) return;
  found.emplace_back(renderer->getSelectPriority(element), index);
}
