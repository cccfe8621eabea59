#ifndef VANTREL_PANELLAYOUTGEOMETRY_H
#define VANTREL_PANELLAYOUTGEOMETRY_H

// The geometry of the panel layout editor: a panel's rectangle as fractions of the page area, its
// pixels, the rules that keep it on the page, the search for the nearest edge of another panel,
// the arrow buttons, dragging, picking a panel by a tap and the percent text of the numeric boxes.
// Computation only.

#include <rect.h>

#include <functional>
#include <string>
#include <vector>

// Upper-left (sx, sy) and lower-right (tx, ty) corner of a panel: x over the screen width, y from
// the page area's top over its height.
using LayoutRect = irr::core::rect<double>;

// The band of the screen the pages use: full width, from top down over height pixels.
struct PageArea {
  int width = 0;
  int top = 0;
  int height = 0;
};

namespace layoutGeometry {

// Arrow-button step and the smallest width and height.
constexpr double step = 0.01;
// Tolerances of the lower and upper page edges.
constexpr double lowerEdge = -1e-7;
constexpr double upperEdge = 1.0000001;
// An edge this close to the value counts as already touching it.
constexpr double snapTolerance = 1e-5;

}  // namespace layoutGeometry

// The coordinate of one axis: the upper-left one when upperLeft is true, else the lower-right one.
using CoordinateOf = std::function<double(const LayoutRect&, bool upperLeft)>;
extern const CoordinateOf getXCoords;
extern const CoordinateOf getYCoords;

// The nearest integer, halves away from zero.
int nearestInteger(double value);
irr::core::rect<int> toPixelRect(const LayoutRect& r, const PageArea& area);

// Brings the rectangle back onto the page: a corner pushed past the other is pushed back to the
// smallest size, a rectangle past a page edge moves back whole, and one wider or higher than the
// page is cut to it, so every coordinate ends within 0 to 1.
void sanitizeLayoutRect(LayoutRect& r);
// At least the smallest size each way, and every coordinate on the page (within the tolerances).
bool isValidLayoutRect(const LayoutRect& r);

// The edge nearest to value on one axis among the rectangles (all but the one at index skip),
// searched downward (toward 0) or upward (toward 1); limit when none is nearer. An edge within the
// snap tolerance of value is passed over, so repeated searches walk from edge to edge; of equal
// distances the first found stays.
double findClosestEdge(double value, const std::vector<LayoutRect>& rects, int skip, const CoordinateOf& coordinate,
                       double limit, bool downward);

// Applies the arrow button of that element id (an edge or the whole panel, one step or to the
// nearest edge) to r; false for an id that is no arrow button. The result is not checked.
bool applyArrowButton(const std::string& id, LayoutRect& r, const std::vector<LayoutRect>& rects, int skip);

// The corner a drag starting at (x, y) resizes: 0 upper left, 1 upper right, 2 lower left,
// 3 lower right, by the side of the panel's centre the point lies on.
int dragCorner(const irr::core::rect<int>& panelPixels, int x, int y, int screenWidth, int screenHeight);
// The stored rectangle moved as a whole or at the corner by (dx, dy), sanitized.
LayoutRect draggedRect(const LayoutRect& stored, bool whole, int corner, double dx, double dy);

// The panel a tap at (x, y) selects: of those whose pixels hold the point (edges included), the
// smallest, the first of equal sizes; -1 for none.
int pickPanel(const std::vector<LayoutRect>& rects, int x, int y, const PageArea& area, int screenHeight);

// A fraction as the percent text of a numeric box ("12.50" for 0.125), and back; text that does not
// begin with a number reads as 0.
std::wstring percentText(double fraction);
double fractionOfPercentText(const std::wstring& text);

#endif
