/*
 * Turns stored page fractions into pixel rectangles and answers which part of a panel is left
 * uncovered by later ones. Panels are added in drawing order, then computeOverlaps records for
 * each the later rectangles that cover it, and getYOverlapFreeBoundaries reads those lists. Adding
 * a panel afterwards leaves the lists stale until computeOverlaps runs again.
 */
#include "PageLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int truncated(double value) { return static_cast<int>(value); }

// Overlap with a positive area: touching edges do not count.
bool overlapStrictly(const irr::core::rect<int>& p, const irr::core::rect<int>& q) {
  return p.UpperLeftCorner.Y < q.LowerRightCorner.Y && q.UpperLeftCorner.Y < p.LowerRightCorner.Y &&
         p.UpperLeftCorner.X < q.LowerRightCorner.X && q.UpperLeftCorner.X < p.LowerRightCorner.X;
}

}  // namespace

irr::core::rect<int> PageLayout::panelRectangle(double sx, double sy, double tx, double ty, int width, int top,
                                                int bottom) {
  const double w = width;
  const double h = static_cast<double>(bottom) - top;
  // With width 800, top 50 and bottom 450, a sy of 0.25 gives 0.25 * 400 + 50 = 150. Two panels
  // that share an edge fraction get the same pixel for it, so they neither overlap nor leave a
  // gap.
  return {truncated(w * sx), truncated(sy * h + top), truncated(w * tx), truncated(ty * h + top)};
}

irr::core::rect<int> PageLayout::scaleInto(const irr::core::rect<int>& r, int width, int height,
                                           const irr::core::rect<int>& target) {
  const double tw = static_cast<double>(target.LowerRightCorner.X) - target.UpperLeftCorner.X;
  const double th = static_cast<double>(target.LowerRightCorner.Y) - target.UpperLeftCorner.Y;
  // Divides as double, since an integer division would give 0 for nearly every value: 400 of 800
  // into a target from 100 to 300 is 0.5 * 200 + 100 = 200. The width and height must not be zero.
  const auto x = [&](int value) { return truncated(static_cast<double>(value) / width * tw + target.UpperLeftCorner.X); };
  const auto y = [&](int value) { return truncated(static_cast<double>(value) / height * th + target.UpperLeftCorner.Y); };
  return {x(r.UpperLeftCorner.X), y(r.UpperLeftCorner.Y), x(r.LowerRightCorner.X), y(r.LowerRightCorner.Y)};
}

void PageLayout::clear() {
  placements.clear();
  pageCount = 1;
}

void PageLayout::removePanels() { placements.clear(); }

void PageLayout::notePage(int page) {
  // The highest page number has no page after it to count.
  if (page >= pageCount && page < std::numeric_limits<int>::max()) pageCount = page + 1;
}

void PageLayout::add(IPanel* panel, int page, const irr::core::rect<int>& rect, int section) {
  placements.push_back({panel, page, rect, section, {}});
}

void PageLayout::computeOverlaps() {
  for (size_t n = 0; n < placements.size(); ++n) {
    Placement& p = placements[n];
    p.overlaps.clear();
    // Starting after n leaves out earlier panels, which are drawn beneath this one and cover
    // nothing of it.
    for (size_t m = n + 1; m < placements.size(); ++m) {
      const Placement& q = placements[m];
      if (q.page == p.page && overlapStrictly(p.rect, q.rect)) p.overlaps.push_back(q.rect);
    }
    std::stable_sort(p.overlaps.begin(), p.overlaps.end(), [](const irr::core::rect<int>& a, const irr::core::rect<int>& b) {
      return a.UpperLeftCorner.X < b.UpperLeftCorner.X;
    });
  }
}

const PageLayout::Placement* PageLayout::find(const IPanel* panel) const {
  const auto it = std::find_if(placements.begin(), placements.end(),
                               [panel](const Placement& placement) { return placement.panel == panel; });
  // Points into the vector, so the result is valid only until panels are added or removed.
  return it == placements.end() ? nullptr : &*it;
}

bool PageLayout::getYOverlapFreeBoundaries(int& top, int& bottom, const IPanel* panel, int x) const {
  const Placement* placement = find(panel);
  if (!placement) return false;
  const irr::core::rect<int>& r = placement->rect;
  top = r.UpperLeftCorner.Y;
  bottom = r.LowerRightCorner.Y;
  // e becomes the top of the highest cover at column x and f the bottom of the lowest; everything
  // between them counts as covered. Starting from the panel's own bottom and top keeps e at or
  // below f on the screen while nothing covers the column.
  int e = r.LowerRightCorner.Y;
  int f = r.UpperLeftCorner.Y;
  for (const irr::core::rect<int>& q : placement->overlaps) {
    if (x < q.UpperLeftCorner.X || x > q.LowerRightCorner.X) continue;
    e = std::min(e, q.UpperLeftCorner.Y);
    f = std::max(f, q.LowerRightCorner.Y);
  }
  if (e >= f) return true;
  // Keeps the larger of the strips above e and below f, the lower one on a tie. For a panel from 0
  // to 100 with a cover from 60 to 100, e is 60 and f is 100; 0 < 60, so the range is 0 to 60. A
  // cover from 0 to 30 gives 30 to 100 instead.
  if (std::abs(f - r.LowerRightCorner.Y) < std::abs(r.UpperLeftCorner.Y - e))
    bottom = e;
  else
    top = f;
  return true;
}
