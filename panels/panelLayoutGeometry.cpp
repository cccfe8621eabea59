/*
 * Computes where panels lie and how editing changes them, on corner pairs given as fractions of
 * the page. The axes are handled separately by the same code, which reaches the coordinates
 * through low and high or through the two coordinate functions. Arrow buttons go through a table
 * to applyArrow, whose result may leave the page, so a caller that needs a valid rectangle must
 * sanitize or test it; drags are sanitized before they are returned. Taps are judged on the
 * rounded pixels of toPixelRect. No state is kept between calls.
 */
#include "panelLayoutGeometry.h"

#include "convertTo.h"

#include <algorithm>
#include <cmath>

using namespace layoutGeometry;

const CoordinateOf getXCoords = [](const LayoutRect& r, bool upperLeft) {
  return upperLeft ? r.UpperLeftCorner.X : r.LowerRightCorner.X;
};
const CoordinateOf getYCoords = [](const LayoutRect& r, bool upperLeft) {
  return upperLeft ? r.UpperLeftCorner.Y : r.LowerRightCorner.Y;
};

namespace {

enum Axis { X, Y };
enum Target { LOW_EDGE, HIGH_EDGE, WHOLE };

// One arrow button: what it moves, which way, and whether one step or to the nearest edge.
struct Arrow {
  const char* id;
  Axis axis;
  Target target;
  int direction;
  bool jump;
};

// An id names the edge, or "move" for the whole panel, followed by the direction; its last letter
// doubled means a jump. For top and bottom, l is up (-1) and r is down (+1).
constexpr Arrow arrows[] = {
    {"leftl", X, LOW_EDGE, -1, false},     {"leftr", X, LOW_EDGE, 1, false},
    {"rightl", X, HIGH_EDGE, -1, false},   {"rightr", X, HIGH_EDGE, 1, false},
    {"topl", Y, LOW_EDGE, -1, false},      {"topr", Y, LOW_EDGE, 1, false},
    {"bottoml", Y, HIGH_EDGE, -1, false},  {"bottomr", Y, HIGH_EDGE, 1, false},
    {"movel", X, WHOLE, -1, false},        {"mover", X, WHOLE, 1, false},
    {"moveu", Y, WHOLE, -1, false},        {"moved", Y, WHOLE, 1, false},
    {"leftll", X, LOW_EDGE, -1, true},     {"leftrr", X, LOW_EDGE, 1, true},
    {"rightll", X, HIGH_EDGE, -1, true},   {"rightrr", X, HIGH_EDGE, 1, true},
    {"topll", Y, LOW_EDGE, -1, true},      {"toprr", Y, LOW_EDGE, 1, true},
    {"bottomll", Y, HIGH_EDGE, -1, true},  {"bottomrr", Y, HIGH_EDGE, 1, true},
    {"movell", X, WHOLE, -1, true},        {"moverr", X, WHOLE, 1, true},
    {"moveuu", Y, WHOLE, -1, true},        {"movedd", Y, WHOLE, 1, true},
};

// Returned by reference, as applyArrow changes the rectangle through it.
double& low(LayoutRect& r, Axis axis) { return axis == X ? r.UpperLeftCorner.X : r.UpperLeftCorner.Y; }
double& high(LayoutRect& r, Axis axis) { return axis == X ? r.LowerRightCorner.X : r.LowerRightCorner.Y; }

double clampToPage(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Pushes the upper-left coordinate ahead of the lower-right one to the smallest size, then moves
// the pair back over whichever page edge it overshoots, keeping its size.
void sanitizeAxis(double& s, double& t) {
  // It is s that gives way, whichever corner was moved: with s at 0.4, dragging t from 0.6 to 0.3
  // leaves s at 0.29.
  if (s > t - step) s = t - step;
  if (s < lowerEdge) {
    // The overshoot must be taken from s before s is reset: -0.2 to 0.3 becomes 0 to 0.5.
    t -= s;
    s = 0;
  }
  if (t > upperEdge) {
    s -= t - 1;
    t = 1;
  }
  // One wider or higher than the page still overshoots after moving back: it is cut to the page,
  // so that no stored coordinate leaves it.
  s = clampToPage(s);
  // For example -0.5 to 0.8 first becomes 0 to 1.3, then -0.3 to 1, and is cut here to 0 to 1.
  t = clampToPage(t);
  // Cutting within the tolerance, or coordinates too far out to keep the step apart, must not
  // leave it below the smallest size; the test is the validity test's own.
  if (s <= t - step) return;
  // A NaN coordinate also gets here, as its comparison above is false. With s NaN, min returns 1.0
  // and the result is 0.99 to 1.
  t = std::min(1.0, s + step);
  // Taking s from the final t makes it exactly t - step, which the validity test accepts.
  s = t - step;
}

// False for NaN too, which the size tests in isValidLayoutRect let through.
bool onPage(double v) { return v >= lowerEdge && v <= upperEdge; }

void applyArrow(const Arrow& arrow, LayoutRect& r, const std::vector<LayoutRect>& rects, int skip) {
  const CoordinateOf& coordinate = arrow.axis == X ? getXCoords : getYCoords;
  const bool downward = arrow.direction < 0;
  // With no panel edge in the way, a jump ends at the page edge.
  const double limit = downward ? 0 : 1;
  const auto nearest = [&](double value) { return findClosestEdge(value, rects, skip, coordinate, limit, downward); };
  double& s = low(r, arrow.axis);
  double& t = high(r, arrow.axis);
  if (arrow.target != WHOLE) {
    double& edge = arrow.target == LOW_EDGE ? s : t;
    edge = arrow.jump ? nearest(edge) : edge + arrow.direction * step;
    return;
  }
  double move = arrow.direction * step;
  if (arrow.jump) {
    // Downward the far edge is tried first, upward the near one; the smaller move wins.
    const double first = downward ? t : s;
    const double second = downward ? s : t;
    const double d1 = nearest(first) - first;
    const double d2 = nearest(second) - second;
    // Panel 0.30 to 0.50 moving down with other edges at 0.45 and 0.28: the far edge would need
    // -0.05, the near one -0.02, so it moves -0.02. A panel already at the page edge gets a move
    // of 0 and stays.
    move = std::fabs(d2) < std::fabs(d1) ? d2 : d1;
  }
  s += move;
  t += move;
}

}  // namespace

int nearestInteger(double value) {
  // The cast cuts toward zero, so negative values are mirrored instead of having 0.5 added: 2.5
  // gives 3 and -2.5 gives -3.
  if (value >= 0) return static_cast<int>(value + 0.5);
  return -static_cast<int>(0.5 - value);
}

irr::core::rect<int> toPixelRect(const LayoutRect& r, const PageArea& area) {
  const double w = area.width;
  const double h = area.height;
  // Only y is shifted by the band's top: with top 40 and height 600, 0.5 lands on pixel 340.
  // Panels sharing an edge value share its pixel as well.
  return {nearestInteger(r.UpperLeftCorner.X * w), nearestInteger(r.UpperLeftCorner.Y * h + area.top),
          nearestInteger(r.LowerRightCorner.X * w), nearestInteger(r.LowerRightCorner.Y * h + area.top)};
}

void sanitizeLayoutRect(LayoutRect& r) {
  // The axes do not meet, so each is brought back on its own.
  sanitizeAxis(r.UpperLeftCorner.X, r.LowerRightCorner.X);
  sanitizeAxis(r.UpperLeftCorner.Y, r.LowerRightCorner.Y);
}

bool isValidLayoutRect(const LayoutRect& r) {
  // The size has no tolerance here, unlike the page edges.
  if (r.UpperLeftCorner.X > r.LowerRightCorner.X - step) return false;
  if (r.UpperLeftCorner.Y > r.LowerRightCorner.Y - step) return false;
  return onPage(r.UpperLeftCorner.X) && onPage(r.UpperLeftCorner.Y) && onPage(r.LowerRightCorner.X) &&
         onPage(r.LowerRightCorner.Y);
}

double findClosestEdge(double value, const std::vector<LayoutRect>& rects, int skip, const CoordinateOf& coordinate,
                       double limit, bool downward) {
  double best = limit;
  // Starting from the limit's own distance keeps edges beyond the limit from being chosen.
  double distance = std::fabs(limit - value);
  for (size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == skip) continue;
    for (const bool upperLeft : {true, false}) {
      const double c = coordinate(rects[i], upperLeft);
      const bool candidate = downward ? c <= value + snapTolerance : c >= value - snapTolerance;
      const double d = std::fabs(c - value);
      // From 0.5 downward, with edges at 0.5, 0.4 and 0.2, the edge at 0.5 is passed over and 0.4
      // wins; the next search from 0.4 finds 0.2.
      if (!candidate || d <= snapTolerance || d >= distance) continue;
      best = c;
      distance = d;
    }
  }
  return best;
}

bool applyArrowButton(const std::string& id, LayoutRect& r, const std::vector<LayoutRect>& rects, int skip) {
  for (const Arrow& arrow : arrows) {
    if (id != arrow.id) continue;
    applyArrow(arrow, r, rects, skip);
    return true;
  }
  return false;
}

int dragCorner(const irr::core::rect<int>& p, int x, int y, int screenWidth, int screenHeight) {
  const int cx = (p.UpperLeftCorner.X + p.LowerRightCorner.X) / 2;
  const int cy = (p.UpperLeftCorner.Y + p.LowerRightCorner.Y) / 2;
  const bool left = 0 <= x && x <= cx;
  const bool right = cx <= x && x <= screenWidth;
  const bool upper = 0 <= y && y <= cy;
  const bool lower = cy <= y && y <= screenHeight;
  // Both halves include the centre line, so the order of the tests decides ties: for a panel from
  // 100 to 300 and 50 to 150, the point (200, 100) gives 0 and (201, 100) gives 1.
  if (left && upper) return 0;
  if (right && upper) return 1;
  if (left && lower) return 2;
  return 3;
}

LayoutRect draggedRect(const LayoutRect& stored, bool whole, int corner, double dx, double dy) {
  LayoutRect r = stored;
  const bool movesLeft = whole || corner == 0 || corner == 2;
  const bool movesRight = whole || corner == 1 || corner == 3;
  const bool movesTop = whole || corner == 0 || corner == 1;
  const bool movesBottom = whole || corner == 2 || corner == 3;
  if (movesLeft) r.UpperLeftCorner.X += dx;
  if (movesRight) r.LowerRightCorner.X += dx;
  if (movesTop) r.UpperLeftCorner.Y += dy;
  if (movesBottom) r.LowerRightCorner.Y += dy;
  // A corner dragged past the page edge therefore shifts the whole panel back instead of stopping
  // there: 0.6 to 1.2 becomes 0.4 to 1.
  sanitizeLayoutRect(r);
  return r;
}

int pickPanel(const std::vector<LayoutRect>& rects, int x, int y, const PageArea& area, int screenHeight) {
  int chosen = -1;
  // Twice the screen's area, so that even a panel filling the page is smaller and can be chosen.
  double smallest = 2.0 * area.width * screenHeight;
  for (size_t i = 0; i < rects.size(); ++i) {
    const irr::core::rect<int> p = toPixelRect(rects[i], area);
    const bool inside = p.UpperLeftCorner.X <= x && x <= p.LowerRightCorner.X && p.UpperLeftCorner.Y <= y &&
                        y <= p.LowerRightCorner.Y;
    // The cast comes before the product, which is thus not computed in int.
    const double size = static_cast<double>(p.getWidth()) * p.getHeight();
    if (!inside || size >= smallest) continue;
    chosen = static_cast<int>(i);
    smallest = size;
  }
  return chosen;
}

// Two decimals resolve 0.0001 of the page, so 0.33333 shows as "33.33" and reads back as 0.3333.
std::wstring percentText(double fraction) { return roundToString<wchar_t>(fraction * 100, 2); }

double fractionOfPercentText(const std::wstring& text) { return convertWStringTo<double>(text) / 100; }
