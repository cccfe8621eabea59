/*
 * Collects, draws and labels the chart elements of one map picture in slices of limited time.
 * prepare fixes the rectangle and the list of areas, resume is called until it returns true, and
 * finish ends the pass for the renderers. Between calls the phase and the cursors remember where
 * the work stopped, while the queue holds element indices grouped by priority. checkChange works
 * apart from the slices: it searches the area tree for an element that a change of altitude would
 * alter.
 */
#include "ChartContentPass.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "Map2DView.h"
#include "diagnostics.h"
#include "timing.h"

namespace {

// The element type sits in the low six bits of a summary's first byte.
int summaryType(const unsigned char* summary) { return summary[0] & 0x3F; }

// Slack allowed to each budget test.
constexpr double BUDGET_SLACK = 0.001;
// Above this zoom measure no texts are drawn.
constexpr double TEXTS_UP_TO = 6.0;
// An element that decides a change must lie this far inside the tested rectangle.
constexpr double CHANGE_MARGIN = 1e-8;

}  // namespace

// The renderers are looked up by type number, so the array must hold TYPE_COUNT entries and
// outlive the pass; an entry may be null.
ChartContentPass::ChartContentPass(Map2DView& view, IChartElementRenderer* const* renderers)
    : view(view), renderers(renderers), bucketCursor(renderQueue.end()) {}

void ChartContentPass::forEachRenderer(const std::function<void(IChartElementRenderer*)>& call) const {
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    if (renderers[type]) call(renderers[type]);
  }
}

IChartElementRenderer* ChartContentPass::rendererOfType(int type) const {
  return IChartElement::isType(type) ? renderers[type] : nullptr;
}

bool ChartContentPass::chartElementsShown() const {
  return view.getOptions().chartElements && view.maxDegAreaOverScreenArea >= view.degAreaOverScreenArea;
}

// With a budget of 0.010 seconds, work stops once more than 0.011 have passed since this resume
// began.
bool ChartContentPass::overBudget() const { return getSecs() - start > budget + BUDGET_SLACK; }

void ChartContentPass::prepare(IChartElementSource* chart, bool forTile, const ChartPosition& northWest,
                               const ChartPosition& southEast) {
  forEachRenderer([](IChartElementRenderer* r) { r->OnPreRender2D(); });
  tile = forTile;
  query = AreaQuery::of(northWest, southEast);
  const std::list<int> areas = chart ? chart->getBestFittingAreaList(northWest, southEast, 0.5) : std::list<int>();
  areaList.assign(areas.begin(), areas.end());
  areaCursor = 0;
  // resume compares this measure with the limits for elements and texts, so it must be current
  // before the first slice.
  view.updateDegAreaOverScreenArea();
  renderQueue.clear();
  bucketCursor = renderQueue.end();
  elementCursor = 0;
  phase = COLLECT;
}

bool ChartContentPass::resume(IChartElementSource* chart, double budgetSecs) {
  start = getSecs();
  budget = budgetSecs;
  if (phase == COLLECT) {
    // Without a chart, or with the elements not shown, the queue stays empty and the walks below
    // never touch chart.
    if (chart && chartElementsShown()) {
      while (areaCursor < areaList.size()) {
        // The cursor moves on before the budget is tested, so even a tiny budget gets one area
        // done and no list entry is collected twice.
        pushMapElementsToRenderQueue(chart, areaList[areaCursor++], query);
        if (overBudget()) return false;
      }
    }
    phase = DRAW;
    bucketCursor = renderQueue.begin();
    elementCursor = 0;
  }
  if (phase == DRAW) {
    if (!walkQueue(chart, false)) return false;
    phase = TEXT;
    bucketCursor = renderQueue.begin();
    elementCursor = 0;
  }
  if (phase == TEXT) {
    if (view.getOptions().descriptions && view.degAreaOverScreenArea <= TEXTS_UP_TO && !walkQueue(chart, true)) {
      return false;
    }
    phase = DONE;
  }
  return true;
}

bool ChartContentPass::walkQueue(IChartElementSource* chart, bool texts) {
  for (; bucketCursor != renderQueue.end(); ++bucketCursor, elementCursor = 0) {
    const std::vector<int>& bucket = bucketCursor->second;
    while (elementCursor < bucket.size()) {
      const int index = bucket[elementCursor++];
      IChartElement* element = chart->getChartElement(index);
      IChartElementRenderer* renderer = element ? rendererOfType(element->getType()) : nullptr;
      if (renderer && texts) renderer->render2DText(element, &view, index, tile, false);
      if (renderer && !texts) renderer->render2D(element, &view, index, tile, false);
      // If the last element of a bucket uses up the budget, the next call finds elementCursor at
      // the bucket's end, skips the inner loop and goes on to OnPostPriority2D, which thus still
      // runs once for the bucket.
      if (overBudget()) return false;
    }
    if (texts) continue;
    const int priority = bucketCursor->first;
    forEachRenderer([this, priority](IChartElementRenderer* r) { r->OnPostPriority2D(&view, priority); });
  }
  return true;
}

void ChartContentPass::finish() {
  forEachRenderer([](IChartElementRenderer* r) { r->OnPostRender2D(); });
  areaList.clear();
  areaCursor = 0;
}

void ChartContentPass::pushMapElementsToRenderQueue(IChartElementSource* chart, int area, const AreaQuery& rect) {
  IArea* node = chart->getArea(area);
  if (!node) return;
  if (!node->isLeaf()) {
    // Inner nodes are not tested against the rectangle; overlap is decided at the leaves.
    for (const int child : static_cast<AreaNode*>(node)->children) pushMapElementsToRenderQueue(chart, child, rect);
    return;
  }
  if (!rect.overlaps(node)) return;
  auto* leaf = static_cast<AreaLeaf*>(node);
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    const int index = leaf->elements[i];
    const unsigned char* summary = leaf->getSummary(i);
    // The summary can rule an element out before it is fetched. A summary type without a renderer
    // rules nothing out; the type of the fetched element then decides.
    IChartElementRenderer* filter = rendererOfType(summaryType(summary));
    if (filter && !filter->isPotentiallyRenderable(index, &view, reinterpret_cast<const char*>(summary))) continue;
    IChartElement* element = chart->getChartElement(index);
    IChartElementRenderer* renderer = element ? rendererOfType(element->getType()) : nullptr;
    if (renderer) renderQueue[renderer->getPriority(element)].push_back(index);
  }
}

// Tells whether going from one altitude to the other alters an element inside the rectangle; the
// first one found ends the search. A missing node is logged and counts as no change.
bool ChartContentPass::checkChange(IChartElementSource* chart, int area, const AreaQuery& rect, double fromAltitude,
                                   double toAltitude) {
  IArea* node = chart->getArea(area);
  if (!node) {
    diag("Error in worldwide Area Tree.\n");
    return false;
  }
  if (!node->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(node)->children) {
      if (checkChange(chart, child, rect, fromAltitude, toAltitude)) return true;
    }
    return false;
  }
  if (!rect.overlaps(node)) return false;
  auto* leaf = static_cast<AreaLeaf*>(node);
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    const char* summary = reinterpret_cast<const char*>(leaf->getSummary(i));
    IChartElementRenderer* filter = rendererOfType(summaryType(leaf->getSummary(i)));
    if (filter && !filter->may2DMapPotentiallyChange(&view, summary, fromAltitude, toAltitude)) continue;
    IChartElement* element = chart->getChartElement(leaf->elements[i]);
    if (!element || !rect.containsWithMargin(element->getPosition(), CHANGE_MARGIN)) continue;
    IChartElementRenderer* renderer = rendererOfType(element->getType());
    if (renderer && renderer->will2DMapChange(&view, element, fromAltitude, toAltitude)) return true;
  }
  return false;
}
