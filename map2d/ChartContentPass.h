#ifndef VANTREL_CHARTCONTENTPASS_H
#define VANTREL_CHARTCONTENTPASS_H

#include "AreaQuery.h"

#include <functional>
#include <map>
#include <vector>

class IChartElementRenderer;
class IChartElementSource;
class Map2DView;

// One pass of the chart contents over the panel or the tile being drawn, in three phases that can
// stop when their time budget runs out and resume where they stopped: the areas that cover the
// rectangle are queued element by element (filtered by their summaries before any record is read),
// then every queued element is drawn by its type's renderer in ascending order of drawing priority,
// then their texts. Main thread only.
class ChartContentPass {
 public:
  using RenderQueue = std::map<int, std::vector<int>>;

  // renderers: the table of one renderer per element type (null where none is made).
  ChartContentPass(Map2DView& view, IChartElementRenderer* const* renderers);

  // Calls the operation on every renderer of the table.
  void forEachRenderer(const std::function<void(IChartElementRenderer*)>& call) const;

  // Starts a pass over the rectangle (the tile's or the panel's with its margins): tells the
  // renderers, takes the areas of the chart that cover it and recomputes the zoom measure.
  void prepare(IChartElementSource* chart, bool tile, const ChartPosition& northWest, const ChartPosition& southEast);
  // Goes on for at most budget seconds (and 1 ms after the last test); true when the pass is done.
  bool resume(IChartElementSource* chart, double budget);
  // The renderers' end of the pass; the areas are forgotten.
  void finish();

  // Queues the potentially drawn elements of the area and every area below it that meets the
  // query, each under its renderer's drawing priority.
  void pushMapElementsToRenderQueue(IChartElementSource* chart, int area, const AreaQuery& query);
  // Whether an element of the area tree below the area inside the query is drawn differently at
  // toAltitude (metres) than at fromAltitude.
  bool checkChange(IChartElementSource* chart, int area, const AreaQuery& query, double fromAltitude,
                   double toAltitude);

  const RenderQueue& getRenderQueue() const { return renderQueue; }

 private:
  enum Phase { COLLECT, DRAW, TEXT, DONE };

  IChartElementRenderer* rendererOfType(int type) const;
  bool overBudget() const;
  bool chartElementsShown() const;
  // Walks the queue from the cursor, drawing the elements or their texts; false when the budget ran out.
  bool walkQueue(IChartElementSource* chart, bool texts);

  Map2DView& view;
  IChartElementRenderer* const* renderers;

  bool tile = false;
  AreaQuery query{0, 0, 0, 0};
  std::vector<int> areaList;
  size_t areaCursor = 0;
  RenderQueue renderQueue;
  RenderQueue::iterator bucketCursor;
  size_t elementCursor = 0;
  Phase phase = DONE;
  double start = 0;
  double budget = 0;
};

#endif
