/*
 * Draws the flight plan's courses as textured bands and turns a press, a move and a release into
 * an edit of the plan. startDrag picks a procedure and sets up the drag, moveDrag follows the
 * pointer, and releaseDrag applies the result through the plan's manager, while dropDrag abandons
 * it. The pointer steps share dragPoint, from which determineDragPosAndSnap derives dragPosition
 * and snapElement, so the point has to be stored before that call. releaseDrag works on
 * draggedProcedure and therefore belongs after a startDrag that returned true.
 */
#include "MapProcedures.h"

#include "Drawer2D.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "Map2DView.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "roundHalfAway.h"

#include <cmath>
#include <iterator>
#include <vector>

using irr::core::vector2d;
using irr::core::vector2df;

namespace {

// A screen unit of 1000 pixels gives a pick radius of 25 pixels.
constexpr double PICK_RADIUS_SHARE = 0.025;
// On the same unit of 1000 pixels a course band is about 16.4 pixels wide.
constexpr double COURSE_WIDTH_SHARE = 0.016443700339272616;
// Chart elements within this many nautical miles of the drag point are candidates to snap to.
constexpr double SNAP_CANDIDATES_NM = 5.0;

float pixelDistance(const vector2df& a, const vector2df& b) { return (a - b).getLength(); }

// The flight plan from the current procedure on, and for each the one after it.
IProcedure* after(const std::vector<IProcedure*>& plan, size_t i) { return i + 1 < plan.size() ? plan[i + 1] : nullptr; }

}  // namespace

MapProcedures::MapProcedures(Map2DView& view, Drawer2D* drawer, IChartElementRenderer* const* renderers,
                             double screenUnit, const Textures& textures)
    : pickRadius(static_cast<float>(PICK_RADIUS_SHARE * screenUnit)),
      view(view),
      drawer(drawer),
      renderers(renderers),
      screenUnit(screenUnit),
      textures(textures) {}

vector2df MapProcedures::pixelOf(const ChartPosition& position, bool tile) const {
  return view.calcScreenCoordinatesf32(position.longitude, position.latitude, tile);
}

void MapProcedures::drawAllProcedures(IProcedureManager* plan, bool tile, int count) {
  if (!plan) return;
  if (view.effectiveOptions.succeedingProcedures && count >= 0) {
    const std::vector<IProcedure*> remaining = plan->getRemainingProcedures();
    // Entry 0 is the current procedure, which is left for the last call so that its band covers
    // the others. A count of 2 draws entries 1 and 2; a shorter plan just ends the loop earlier.
    for (size_t i = 1; i < remaining.size() && (count == 0 || static_cast<int>(i) <= count); ++i) {
      drawProcedure(remaining[i], tile, true);
    }
  }
  drawProcedure(plan->getCurrentProcedure(), tile, false);
}

void MapProcedures::drawProcedure(IProcedure* procedure, bool tile, bool succeeding) {
  if (!procedure) return;
  const CourseList& course = procedure->getCourse();
  if (course.empty()) return;
  const auto point = [&](const CourseElement& element) {
    const vector2df p = pixelOf(element.position, tile);
    // A tile pass keeps the unturned pixel even in track-up mode; only direct drawing on the panel
    // turns the point.
    if (tile || view.viewMode != Map2DView::TRACK_UP) return p;
    const vector2d<double> turned = view.turnedForTrackUp(p.X, p.Y);
    return vector2df(static_cast<float>(turned.X), static_cast<float>(turned.Y));
  };
  const auto texture = [&](bool entry) {
    return succeeding ? textures.proceeding : entry ? textures.entry : textures.course;
  };
  // Runs of equal flags are drawn alike; the point at a change ends one run and begins the next.
  polylinePoints.set_used(0);
  polylinePoints.push_back(point(course.front()));
  // With points A, B, C, D flagged course, course, entry, entry, the change is seen at C: A-B-C is
  // drawn with the course texture, then C-D with the entry texture. The piece leading to a change
  // thus takes the flag of its start point.
  for (auto p = std::next(course.begin()); p != course.end(); ++p) {
    polylinePoints.push_back(point(*p));
    const bool entry = std::prev(p)->isEntry;
    if (p->isEntry == entry) continue;
    drawRun(texture(entry));
    polylinePoints.set_used(0);
    polylinePoints.push_back(point(*p));
  }
  drawRun(texture(course.back().isEntry));
}

void MapProcedures::drawRun(irr::video::ITexture* texture) {
  // A single point is left over when the course has one element or the flag changes at its last
  // element; there is no band to draw then.
  if (polylinePoints.size() < 2 || !drawer) return;
  drawer->drawPolygon(polylinePoints, irr::video::SColor(255, 255, 255, 255),
                      static_cast<float>(COURSE_WIDTH_SHARE * screenUnit), 0.1f, texture, false, 0.5f, true);
}

IProcedure* MapProcedures::getDraggableProcedure(IProcedureManager* plan, vector2df point, float radius,
                                                 IProcedure** next) {
  if (!plan || !view.effectiveOptions.succeedingProcedures) return nullptr;
  const std::vector<IProcedure*> remaining = plan->getRemainingProcedures();
  IProcedure* found = nullptr;
  float best = radius;
  // The limit shrinks to each new best distance, so the nearest location wins and the earlier
  // procedure wins a tie. A distance equal to radius is already too far, and next is written only
  // when a candidate is accepted.
  for (size_t i = 0; i < remaining.size(); ++i) {
    IProcedure* procedure = remaining[i];
    if (!procedure->isDraggable()) continue;
    const ChartPosition location = procedure->getLocationPosition();
    if (!view.isInside(location, 0, 0, false)) continue;
    const float d = pixelDistance(pixelOf(location, false), point);
    if (d >= best) continue;
    found = procedure;
    best = d;
    if (next) *next = after(remaining, i);
  }
  return found;
}

IProcedure* MapProcedures::getClosestProcedure(IProcedureManager* plan, vector2df point, float radius,
                                               IProcedure** next) {
  const int w = view.viewPortWidth, h = view.viewPortHeight;
  if (!plan || !view.effectiveOptions.succeedingProcedures || w <= 0 || h <= 0) return nullptr;
  // Turns the panel pixel into a position by linear interpolation over the view's spans. With a
  // width of 800, a span of 2 degrees and a west edge of 179.5, X = 400 gives 180.5, folded to
  // -179.5. Latitude is subtracted because Y grows downwards from the north edge.
  const ChartPosition position{fold180(point.X * view.lonSpan / w + view.viewWest),
                               view.viewNorth - point.Y * view.latSpan / h};
  const double altitude = view.getAltitude();
  const std::vector<IProcedure*> remaining = plan->getRemainingProcedures();
  IProcedure* found = nullptr;
  float best = radius;
  for (size_t i = 0; i < remaining.size(); ++i) {
    // Starts at the procedure's own location, which remains the candidate if findClosest does not
    // set another point.
    ChartPosition closest = remaining[i]->getLocationPosition();
    double bearing = 0, courseAltitude = 0, gradient = 0;
    remaining[i]->findClosest(position, altitude, closest, bearing, courseAltitude, gradient, false);
    // Compared in pixels, so the radius means the same on the screen at every zoom.
    const float d = pixelDistance(pixelOf(closest, false), point);
    if (d >= best) continue;
    found = remaining[i];
    best = d;
    if (next) *next = after(remaining, i);
  }
  return found;
}

bool MapProcedures::startDrag(IProcedureManager* plan, IChartElementSource* chart, vector2df point) {
  draggedProcedure = nullptr;
  // Location knobs are tried before courses, so a press near both moves the existing location
  // instead of inserting a new point.
  if (view.effectiveOptions.succeedingProcedures) {
    draggedProcedure = getDraggableProcedure(plan, point, pickRadius, &nextProcedure);
    if (draggedProcedure) {
      draggingExisting = 1;
      diag("existing proc dragging\n");
    }
  }
  if (!draggedProcedure) {
    draggedProcedure = getClosestProcedure(plan, point, pickRadius, &nextProcedure);
    draggingExisting = 0;
    if (draggedProcedure) diag("new proc dragging\n");
  }
  snapElement = NO_ELEMENT;
  if (!draggedProcedure) return false;
  // Has to be saved before the switch to north up, since releaseDrag puts this mode back.
  viewModeBeforeDrag = view.viewMode;
  dragPoint = point;
  // North up comes before the first position is computed: determineDragPosAndSnap converts pixels
  // without any rotation.
  view.viewMode = Map2DView::NORTH_UP;
  view.followMode = Map2DView::NORTH_UP;
  determineDragPosAndSnap(plan, chart);
  return true;
}

void MapProcedures::moveDrag(IProcedureManager* plan, IChartElementSource* chart, vector2df point) {
  dragPoint = point;
  determineDragPosAndSnap(plan, chart);
}

void MapProcedures::releaseDrag(IProcedureManager* plan, IChartElementSource* chart, vector2df point) {
  dragPoint = point;
  // A release outside the panel leaves the flight plan alone, but the code below still restores
  // the view mode and ends the drag.
  const bool insidePanel = point.X >= 0 && point.X <= view.viewPortWidth && point.Y >= 0 && point.Y <= view.viewPortHeight;
  if (plan && insidePanel) {
    const int ix = roundHalfAway(point.X), iy = roundHalfAway(point.Y);
    // The pointer is rounded to whole pixels, and all four edges of the delete area count as
    // inside.
    const bool onDeleteArea = deleteArea.UpperLeftCorner.X <= ix && ix <= deleteArea.LowerRightCorner.X &&
                              deleteArea.UpperLeftCorner.Y <= iy && iy <= deleteArea.LowerRightCorner.Y;
    bool recalculate = true;
    if (onDeleteArea && draggingExisting) {
      plan->deleteProcedure(draggedProcedure);
    } else if (onDeleteArea) {
      // A new point dropped on the delete area was never added to the plan, so there is nothing to
      // delete or recalculate.
      recalculate = false;
    } else {
      determineDragPosAndSnap(plan, chart);
      // Runs after the snap was redone for the release point. Without a snap the location carries
      // index -1 in place of NO_ELEMENT, together with the plain position.
      const ProcedureLocation location{dragPosition, snapElement == NO_ELEMENT ? -1 : snapElement};
      if (!draggingExisting) {
        plan->addDirectBeforeOther(location, draggedProcedure);
      } else if (plan->isProcedureInFPL(draggedProcedure) && location.isChartElement()) {
        draggedProcedure->dragTo(chart, location.index);
      } else if (plan->isProcedureInFPL(draggedProcedure)) {
        draggedProcedure->dragTo(location.position);
      }
    }
    if (recalculate) plan->calculateCourseList();
  }
  view.viewMode = viewModeBeforeDrag;
  draggedProcedure = nullptr;
}

void MapProcedures::dropDrag() {
  draggedProcedure = nullptr;
  snapElement = NO_ELEMENT;
}

void MapProcedures::determineDragPosAndSnap(IProcedureManager* plan, IChartElementSource* chart) {
  const int w = view.viewPortWidth, h = view.viewPortHeight;
  // With an empty view port the division is impossible, so the previous dragPosition is kept.
  if (w > 0 && h > 0) {
    dragPosition = {fold180(dragPoint.X * view.lonSpan / w + view.viewWest), view.viewNorth - dragPoint.Y * view.latSpan / h};
  }
  snapElement = NO_ELEMENT;
  if (!chart) return;
  // Longer than any distance inside the panel, so the pick radius sets the real limit and best
  // only ranks the candidates. For an empty view port it is 0 and nothing snaps.
  float best = static_cast<float>(w + h);
  vector2df snapPoint;
  for (const int index : chart->findChartElementsInVicinity(dragPosition, SNAP_CANDIDATES_NM, false, false)) {
    IChartElement* element = chart->getChartElement(index);
    if (!element || !plan || !plan->isDirectToPossible(element)) continue;
    const int type = element->getType();
    const vector2df at = pixelOf(element->getPosition(), false);
    const float d = pixelDistance(at, dragPoint);
    if (d > pickRadius || d >= best) continue;
    IChartElementRenderer* renderer = renderers && IChartElement::isType(type) ? renderers[type] : nullptr;
    // The renderer is asked about the element's own pixel, not the pointer's, so this tests
    // whether the element is shown there; closeness to the pointer was settled above.
    if (!renderer || !renderer->isMouseOver2D(&view, element, index, vector2d<int>(roundHalfAway(at.X), roundHalfAway(at.Y)))) {
      continue;
    }
    snapElement = index;
    best = d;
    snapPoint = at;
  }
  if (snapElement == NO_ELEMENT) return;
  // Position and pixel both move to the element, so that what is shown matches what a release
  // would use. The next move or release overwrites dragPoint with the pointer again, which lets
  // the drag leave the element.
  dragPosition = chart->getChartElement(snapElement)->getPosition();
  dragPoint = snapPoint;
}
