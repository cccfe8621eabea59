/*
 * Turns zoom, panel size and aircraft position into the map's edges, and uses those edges to
 * convert between chart positions and pixels. The recomputations build on each other: setViewPort
 * gives the panel size, calculateResolutionParameters the spans in degrees,
 * calculateViewPortParameters the edges, and updateDegAreaOverScreenArea the zoom measure, so they
 * have to run in that order. setTileView fills a separate set of edges for a texture tile, and the
 * tile argument of the conversions picks between the two sets. Longitude differences are folded
 * before use because an east edge can be numerically smaller than the west one.
 */
#include "Map2DView.h"

#include "Altitude_Data.h"
#include "Context.h"
#include "FlightData.h"
#include "mathUtils.h"
#include "roundHalfAway.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using irr::core::vector2d;

namespace {

// Metres per degree in the metres-per-pixel formula, a hair off the one of the spans.
constexpr double METRES_PER_DEGREE_OF_SCALE = 111194.9403599124;
// Three quarters of a degree of latitude over the screen height at the start.
constexpr double INITIAL_METRES_OVER_SCREEN = 83396.20525904474;
constexpr double VIEW_LATITUDE_LIMIT = 89.0;
// Short of 90 because the longitude span is divided by the cosine of this latitude, which would be
// zero at the pole.
constexpr double REFERENCE_LATITUDE_LIMIT = 89.9;

irr::core::dimension2du screenSizeOf(Context* context) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  return device ? device->getVideoDriver()->getScreenSize() : irr::core::dimension2du(0, 0);
}

double clampViewLatitude(double latitude) { return std::clamp(latitude, -VIEW_LATITUDE_LIMIT, VIEW_LATITUDE_LIMIT); }

// The reference latitude of the longitude span: the centre, kept far enough from the poles that the
// view's half span fits. A view taller than the globe (half span beyond 89.9 degrees) has no such
// place; it takes the equator, where the span formula stays finite and positive.
double referenceLatitude(double centre, double latSpan) {
  // A span of 20 degrees allows centres from -79.9 to 79.9, so a centre at 85 is taken as 79.9. A
  // span of 200 gives 10.1 and -10.1, an empty range that std::clamp must not be given.
  const double lowest = 0.5 * latSpan - REFERENCE_LATITUDE_LIMIT;
  const double highest = REFERENCE_LATITUDE_LIMIT - 0.5 * latSpan;
  if (lowest > highest) return 0.0;
  return std::clamp(centre, lowest, highest);
}

}  // namespace

Map2DView::Map2DView(Context* ctx, double renderMarginFactor, const FlightData* flight) : context(ctx), flight(flight) {
  const irr::core::dimension2du screen = screenSizeOf(context);
  screenWidth = static_cast<int>(screen.Width);
  screenHeight = static_cast<int>(screen.Height);
  // The cast drops the fraction: a 1920 x 1080 screen has a mean side of 1440, so a factor of 0.05
  // gives 56.9 and a margin of 56 pixels.
  renderMargin = static_cast<int>(0.79057 * renderMarginFactor *
                                  std::sqrt(static_cast<double>(screenWidth) * static_cast<double>(screenHeight)));
  pixelsPerMeter = screenHeight / INITIAL_METRES_OVER_SCREEN;
}

void Map2DView::setViewPort(const irr::core::rect<int>& panel) {
  viewPortX = panel.UpperLeftCorner.X;
  viewPortY = panel.UpperLeftCorner.Y;
  viewPortWidth = panel.getWidth();
  viewPortHeight = panel.getHeight();
  // Relative to the panel's own corner, as are the pixels of the conversions; viewPortX and
  // viewPortY are not added.
  viewPortCenterX = viewPortWidth / 2.0;
  viewPortCenterY = viewPortHeight / 2.0;
  const double screenArea = static_cast<double>(screenWidth) * static_cast<double>(screenHeight);
  // A 960 x 1080 panel on a 1920 x 1080 screen gives 0.5. An empty screen size counts as fraction
  // 1 to avoid dividing by zero.
  screenFraction = screenArea > 0 ? static_cast<double>(viewPortWidth) * viewPortHeight / screenArea : 1.0;
}

// The panel's width and height and pixelsPerMeter must be positive, since they are divisors here
// and in the methods that follow.
void Map2DView::calculateResolutionParameters() {
  const double w = viewPortWidth, h = viewPortHeight, m = renderMargin, p = pixelsPerMeter;
  latSpan = h / p / METRES_PER_DEGREE;
  latSpanWithMargin = (h + 2 * m) / p / METRES_PER_DEGREE;
  const double centre = aircraftPosition.latitude + mapOffset.latitude + dragOffset.latitude;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 0.5, so a
  // square panel spans twice as many degrees of longitude as of latitude.
  const double c = std::cos(referenceLatitude(centre, latSpan) / DEGREES_PER_RADIAN);
  metersPerPixel = latSpan * METRES_PER_DEGREE_OF_SCALE / h;
  // Half the globe at most: the conversions fold longitude differences into [-180, 180].
  lonSpan = std::min(180.0, w / p / c / METRES_PER_DEGREE);
  lonSpanWithMargin = (w + 2 * m) / p / c / METRES_PER_DEGREE;
}

void Map2DView::calculateViewPortParameters() {
  const double offsetLon = mapOffset.longitude + dragOffset.longitude;
  const double offsetLat = mapOffset.latitude + dragOffset.latitude;
  // An aircraft at 179 with a span of 4 gives a west edge of 177 and an east edge of 181, folded
  // to -179. Comparing the two directly would go wrong there.
  viewWest = fold180(aircraftPosition.longitude - 0.5 * lonSpan + offsetLon);
  viewEast = fold180(aircraftPosition.longitude + 0.5 * lonSpan + offsetLon);
  viewNorth = aircraftPosition.latitude + 0.5 * latSpan + offsetLat;
  viewSouth = aircraftPosition.latitude - 0.5 * latSpan + offsetLat;
  const irr::core::vector3d<double> extent =
      ChartPosition2Vector3df64({viewWest, viewNorth}, {viewEast, viewSouth}, 0.0, DEFAULT_FRAME_HALF_SIZE);
  viewAreaSquareMeters = std::fabs(extent.X * extent.Z);

  // At a pole the view stops at latitude 89; the offset being changed moves with it.
  double& offset = viewMode == DRAGGING ? dragOffset.latitude : mapOffset.latitude;
  // Both edges move by the same amount, which keeps their distance equal to latSpan. With edges at
  // 91 and 87, d is -2, the view becomes 89 to 85 and the offset drops by 2, so the next
  // recomputation starts from the corrected place.
  if (viewNorth > VIEW_LATITUDE_LIMIT) {
    const double d = VIEW_LATITUDE_LIMIT - viewNorth;
    viewSouth += d;
    offset += d;
    viewNorth = VIEW_LATITUDE_LIMIT;
  }
  if (viewSouth < -VIEW_LATITUDE_LIMIT) {
    const double d = -VIEW_LATITUDE_LIMIT - viewSouth;
    viewNorth += d;
    offset += d;
    viewSouth = -VIEW_LATITUDE_LIMIT;
  }

  const double w = viewPortWidth, h = viewPortHeight, m = renderMargin;
  // A margin in pixels becomes degrees through the span per pixel: 2 degrees over 1000 pixels and
  // a margin of 50 add 0.1 degrees. Latitudes are clamped here, not shifted, so the margin
  // vanishes on a side where the view already stops at 89.
  marginWest = fold180(viewWest - lonSpan / w * m);
  marginEast = fold180(viewEast + lonSpan / w * m);
  marginNorth = clampViewLatitude(viewNorth + latSpan / h * m);
  marginSouth = clampViewLatitude(viewSouth - latSpan / h * m);

  const double squaredSides = static_cast<double>(viewPortWidth * viewPortWidth + viewPortHeight * viewPortHeight);
  const double buttonHeight = context->getRecommendedButtonHeight();
  // Half the diagonal covers the panel at any rotation, and the quarter height covers the downward
  // shift of turnedForTrackUp. An 800 x 600 panel needs 500 + 150 = 650 pixels, to which the
  // button height adds slack.
  squareAroundCentre(buttonHeight + 0.5 * std::sqrt(squaredSides) + 0.25 * h, rotatedNW, rotatedSE);
}

void Map2DView::squareAroundCentre(double halfSide, ChartPosition& northWest, ChartPosition& southEast) const {
  const double w = viewPortWidth, h = viewPortHeight;
  // Pixels may lie outside the panel: a half side of 650 on a width of 800 runs from -250 to 1050.
  // The latitudes below are not clamped and can pass a pole.
  const double left = static_cast<float>(0.5 * w - halfSide), right = static_cast<float>(0.5 * w + halfSide);
  const double top = static_cast<float>(0.5 * h - halfSide), bottom = static_cast<float>(0.5 * h + halfSide);
  northWest = {fold180(left * lonSpan / w + viewWest), viewNorth - top * latSpan / h};
  southEast = {fold180(right * lonSpan / w + viewWest), viewNorth - bottom * latSpan / h};
}

void Map2DView::updateDegAreaOverScreenArea() {
  // Dividing by the panel's share of the screen scales the area up to a full screen: 2 square
  // degrees on half the screen count as 4. The fold turns an east minus west of -179 - 177 = -356
  // into 4.
  degAreaOverScreenArea = std::fabs((viewNorth - viewSouth) * fold180(viewEast - viewWest)) / screenFraction;
}

void Map2DView::setTileView(int size, double west, double north, double degPerPixelLon, double degPerPixelLat) {
  rttSize = size;
  tileLonSpan = degPerPixelLon * size;
  tileLatSpan = degPerPixelLat * size;
  tileWest = fold180(west);
  tileEast = fold180(west + tileLonSpan);
  tileNorth = north;
  tileSouth = north - tileLatSpan;
  // The tile is shifted whole, as the view is, because calcChartPositionFromScreenCoordinates
  // still uses tileLatSpan and would disagree with the edges if only one of them moved.
  if (tileNorth > VIEW_LATITUDE_LIMIT) {
    tileSouth -= tileNorth - VIEW_LATITUDE_LIMIT;
    tileNorth = VIEW_LATITUDE_LIMIT;
  }
  if (tileSouth < -VIEW_LATITUDE_LIMIT) {
    tileNorth += -VIEW_LATITUDE_LIMIT - tileSouth;
    tileSouth = -VIEW_LATITUDE_LIMIT;
  }
  tileMarginWest = fold180(tileWest - degPerPixelLon * renderMargin);
  tileMarginEast = fold180(tileEast + degPerPixelLon * renderMargin);
  tileMarginNorth = clampViewLatitude(tileNorth + degPerPixelLat * renderMargin);
  tileMarginSouth = clampViewLatitude(tileSouth - degPerPixelLat * renderMargin);
}

vector2d<float> Map2DView::calcScreenCoordinatesf32(double longitude, double latitude, bool tile) const {
  const double west = tile ? tileWest : viewWest, east = tile ? tileEast : viewEast;
  const double north = tile ? tileNorth : viewNorth, south = tile ? tileSouth : viewSouth;
  const double w = tile ? rttSize : viewPortWidth, h = tile ? rttSize : viewPortHeight;
  // With edges 177 and -179, longitude -180 lies fold180(-357) = 3 of 4 degrees in, at three
  // quarters of the width. A position a little west of the edge folds to a negative difference and
  // gets a negative x.
  const double x = w * fold180(longitude - west) / fold180(east - west);
  const double y = h * (north - latitude) / (north - south);
  return {static_cast<float>(x), static_cast<float>(y)};
}

vector2d<int> Map2DView::calcScreenCoordinates(double longitude, double latitude, bool tile) const {
  const vector2d<float> p = calcScreenCoordinatesf32(longitude, latitude, tile);
  return {roundHalfAway(p.X), roundHalfAway(p.Y)};
}

// The inverse of calcScreenCoordinatesf32, in the north-up layout: a pixel taken from a track-up
// map has to be turned back first.
ChartPosition Map2DView::calcChartPositionFromScreenCoordinates(vector2d<float> pixel, bool tile) const {
  if (tile) {
    return {fold180(pixel.X * tileLonSpan / rttSize + tileWest), tileNorth - pixel.Y * tileLatSpan / rttSize};
  }
  return {fold180(pixel.X * lonSpan / viewPortWidth + viewWest), viewNorth - pixel.Y * latSpan / viewPortHeight};
}

bool Map2DView::isInside(ChartPosition position, double lonMargin, double latMargin, bool tile) const {
  // The longitudes are unrolled so that the east edge and the position both lie above the west
  // edge. Edges of -2 and 2 become 358 and 362, and longitude 1 becomes 361, inside. Equal edges
  // count as a full turn.
  const double w = wrap360(tile ? tileMarginWest : marginWest);
  double e = wrap360(tile ? tileMarginEast : marginEast);
  while (e <= w) e += 360.0;
  double a = wrap360(position.longitude);
  while (a <= w) a += 360.0;
  // The second test catches positions on the west edge or within lonMargin west of it, which the
  // loop has lifted by a full turn: 357.5 became 717.5, and less 360 it passes for an edge of 358
  // and a margin of 1.
  const bool longitudeInside = a <= e + lonMargin || a - 360.0 >= w - lonMargin;
  const double north = tile ? tileMarginNorth : marginNorth, south = tile ? tileMarginSouth : marginSouth;
  return longitudeInside && south - latMargin <= position.latitude && position.latitude <= north + latMargin;
}

bool Map2DView::isInside(vector2d<int> pixel, int margin) const {
  return -margin <= pixel.X && pixel.X < viewPortWidth + margin && -margin <= pixel.Y &&
         pixel.Y < viewPortHeight + margin;
}

bool Map2DView::doesCoverScreen(const ChartPosition& northWest, const ChartPosition& southEast) const {
  double west = viewWest, east = viewEast, north = viewNorth, south = viewSouth;
  if (viewMode == TRACK_UP) {
    // Turned with the track, the panel reaches into the square about its centre.
    const double w = viewPortWidth, h = viewPortHeight;
    ChartPosition nw, se;
    // Leaves out the button height that rotatedNW and rotatedSE include, so an image requested for
    // those bounds has some slack before it stops covering the view.
    squareAroundCentre(0.5 * std::sqrt(w * w + h * h) + 0.25 * h, nw, se);
    west = nw.longitude;
    east = se.longitude;
    north = nw.latitude;
    south = se.latitude;
  }
  return transformLongitude(northWest.longitude, west) < 0 && northWest.latitude > north &&
         transformLongitude(southEast.longitude, east) > 0 && southEast.latitude < south;
}

vector2d<float> Map2DView::calcClosestVisibleScreenCoordinates(const ChartPosition& target, const ChartPosition& from,
                                                               bool tile) const {
  // The test uses the margin edges, so a target slightly off the panel still gets its own pixel.
  if (isInside(target, 0, 0, tile)) return calcScreenCoordinatesf32(target.longitude, target.latitude, tile);
  const double bearing = calcBearing2(from, target) / DEGREES_PER_RADIAN;
  const vector2d<float> p = calcScreenCoordinatesf32(from.longitude, from.latitude, tile);
  const double w = tile ? rttSize : viewPortWidth, h = tile ? rttSize : viewPortHeight;
  const double diagonal = std::sqrt(w * w + h * h);
  // Bearings run clockwise from north while pixel y grows downwards, hence the minus: bearing 90
  // moves the point right, bearing 0 up. No two points of the panel are farther apart than its
  // diagonal, so from inside it the line reaches the border.
  return {static_cast<float>(p.X + diagonal * std::sin(bearing)), static_cast<float>(p.Y - diagonal * std::cos(bearing))};
}

vector2d<double> Map2DView::turnedForTrackUp(double x, double y) const {
  const double dx = x - viewPortCenterX, dy = y - viewPortCenterY;
  // trackCos and trackSin must belong to the current track. At track 90 they are 0 and 1, and a
  // point 100 pixels right of the centre (east) lands 100 above it, before the shift down.
  return {trackCos * dx + trackSin * dy + viewPortCenterX,
          trackCos * dy - trackSin * dx + viewPortCenterY + 0.25 * viewPortHeight};
}

double Map2DView::getAltitude() const {
  const Altitude_Data* record = flight ? flight->altitude() : nullptr;
  // Zero also stands for a missing record, so callers cannot tell it from a real altitude of 0.
  return record ? record->altitude : 0.0;
}

bool Map2DView::isMouseOverLine(const irr::core::line2d<float>& line, const vector2d<int>& point) const {
  if (point.X < 0 || point.X >= viewPortWidth || point.Y < 0 || point.Y >= viewPortHeight) return false;
  const vector2d<double> start(line.start.X, line.start.Y), end(line.end.X, line.end.Y);
  const vector2d<double> pixel(point.X, point.Y);
  const vector2d<double> along = end - start;
  const double length = along.getLength();
  // The distance along the line, in pixels, of the foot of the perpendicular. Below 0 the start
  // stays the closest point and beyond length the end does; a line of zero length is treated as
  // its start point.
  const double t = length > 0 ? (pixel - start).dotProduct(along) / length : 0.0;
  vector2d<double> closest = start;
  if (length > 0 && t > length) closest = end;
  else if (length > 0 && t >= 0) closest = start + along * (t / length);
  return (pixel - closest).getLength() <= renderMargin / 2;
}

vector2d<float> calcOrtho(vector2d<float> v) {
  // Dividing by the larger component keeps the quotient within 1: (3, 4) gives (1, -0.75). A
  // vector and its opposite give the same result, so it does not tell left from right.
  if (std::fabs(v.Y) > std::fabs(v.X)) return {1.0f, -v.X / v.Y};
  return {-v.Y / v.X, 1.0f};
}
