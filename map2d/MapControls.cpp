/*
 * Computes where the map's controls stand and draws them, frame by frame. render copies the view's
 * state into a Frame, lets the static layout turn it into the compass, lock and centre squares,
 * and then fits the zoom strip between the panels that overlap the map. The squares are in panel
 * pixels but the strip is in screen pixels, so the strip and the read-out are drawn with the
 * viewport opened to the whole screen and set back to the panel afterwards. Drawer colour and font
 * defaults are shared state and are likewise put back after use.
 */
#include "MapControls.h"

#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "IPageControl.h"
#include "IPanelMessages.h"
#include "ISharedPanelSettings.h"
#include "Map2DConstruction.h"
#include "Map2DView.h"
#include "Skin.h"
#include "UnitConverter.h"
#include "convertTo.h"
#include "mathUtils.h"
#include "roundHalfAway.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using irr::core::rect;
using irr::core::vector2d;
using irr::video::SColor;

namespace {

// Must stay in ascending order for the binary search in scaleBarValue, and the values above 1 must
// stay whole because scaleBarLabel cuts off their decimals.
constexpr double SCALE_VALUES[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
// Shares of the button width and the screen unit.
constexpr double COMPASS_SHARE = 0.6;
constexpr double ZOOM_STRIP_SHARE = 0.65;
constexpr double CROSS_SHARE = 0.05929275;
// The needle's pivot, as a share of the compass square.
constexpr float NEEDLE_PIVOT = 0.4765625f;
constexpr float NEEDLE_PIVOT_MODERN = 0.5f;
constexpr double VISIBLE_OFFSET = 1e-6;
const SColor SIGN_COLOUR(0xc8ffffff);
const SColor SIGN_BORDER(0xc8000000);

units::LengthUnit distanceUnit(const units::UnitConverter* converter) {
  return units::lengthUnitOf(converter, units::DISTANCE, units::NAUTICAL_MILES);
}

}  // namespace

// The limit is computed in whole pixels and is exclusive: with buttons 100 wide, a height of 350
// shows nothing and 351 does.
bool MapControls::readOutShown(int viewMode, int height, int buttonWidth) {
  return viewMode <= Map2DView::DRAGGING && height > (7 * buttonWidth) / 2;
}

// Stacks the squares upwards from the bottom left corner, above the read-out's reserve. In the
// modern skin, with a button width of 100, a height of 600 and no reserve, the compass spans 540
// to 590, the lock 480 to 530 and the centre button 420 to 470, each 10 from the left edge.
MapControls::Areas MapControls::layout(const Frame& f) {
  const int bw = f.buttonWidth, b = bw / 10, m = f.readOutReserve, H = f.height;
  Areas a;
  a.compass = makeQuadratic(f.modernSkin ? rect<int>(b, H - bw / 2 - m - b, b + bw / 2, H - m - b)
                                         : rect<int>(0, static_cast<int>(H - COMPASS_SHARE * bw - m),
                                                     static_cast<int>(COMPASS_SHARE * bw), H - m));
  a.lock = a.centre = rect<int>(0, 0, 0, 0);
  // The empty rectangles set above stay for these modes; the drawing code takes zero width to mean
  // that the button is absent.
  if (f.viewMode > Map2DView::NORTH_UP) return a;
  if (f.modernSkin) {
    a.lock = makeQuadratic(rect<int>(b, H - 2 * b - 2 * (bw / 2) - m, b + bw / 2, H - bw / 2 - 2 * b - m));
  } else {
    a.lock = makeQuadratic(rect<int>(0, static_cast<int>(H - 2 * COMPASS_SHARE * bw - m), static_cast<int>(COMPASS_SHARE * bw),
                                     static_cast<int>(H - COMPASS_SHARE * bw - m)));
    // The two squares are truncated and squared separately, which can leave a gap or an overlap of
    // a pixel; the shift puts the lock's lower edge exactly on the compass's upper edge.
    a.lock += vector2d<int>(0, a.compass.UpperLeftCorner.Y - a.lock.LowerRightCorner.Y);
  }
  // Whenever the map is offset from the aircraft, also when dragged along one axis only: the
  // button is how the pilot brings the aircraft back to the middle.
  if (std::fabs(f.offsetLongitude) > VISIBLE_OFFSET || std::fabs(f.offsetLatitude) > VISIBLE_OFFSET) {
    // Repeats the step from compass to lock once more, so the three squares are evenly spaced in
    // either skin.
    a.centre = a.lock - vector2d<int>(0, a.compass.UpperLeftCorner.Y - a.lock.UpperLeftCorner.Y);
  }
  return a;
}

// Compares the wanted length with its two neighbours in the table: 4 lies between 2 and 5 and
// gives 5, while 3.5 is a tie and gives 2. Anything up to 0.1, negative lengths included, gives
// 0.1, and anything beyond the table gives 1000.
double MapControls::scaleBarValue(double wanted) {
  const double* end = std::end(SCALE_VALUES);
  const double* above = std::lower_bound(std::begin(SCALE_VALUES), end, wanted);
  if (above == std::begin(SCALE_VALUES)) return SCALE_VALUES[0];
  if (above == end) return *(end - 1);
  const double below = *(above - 1);
  return *above - wanted < wanted - below ? *above : below;
}

std::wstring MapControls::scaleBarLabel(double value, bool metric) {
  const std::wstring number = value > 1 ? std::to_wstring(static_cast<long>(value)) : roundToString<wchar_t>(value, 1);
  return number + (metric ? L" km" : L" NM");
}

// The pages, messages, shared settings and units may be null, and each is tested before use. The
// screen unit, the geometric mean of the screen's sides, is computed only here, so the view must
// already know its screen size.
MapControls::MapControls(Map2DView& view, IPanel* panel, Context* context, const Map2DConstruction& services,
                         irr::video::IVideoDriver* driver, Drawer2D* drawer, const Textures& textures)
    : view(view),
      panel(panel),
      context(context),
      pages(services.pages),
      messages(services.messages),
      shared(services.shared),
      units(services.units),
      driver(driver),
      drawer(drawer),
      textures(textures),
      screenUnit(std::sqrt(static_cast<double>(view.screenWidth) * static_cast<double>(view.screenHeight))) {}

void MapControls::render(const rect<int>& panelRect, bool zoomDragging, bool rerenderPending, SColor zoomColour,
                         SColor zoomPressedColour, SColor scaleColour, irr::video::ITexture* white) {
  FlexibleFont* font = context->getFlexibleFont();
  frame.width = view.viewPortWidth;
  frame.height = view.viewPortHeight;
  frame.buttonWidth = context->getRecommendedButtonWidth();
  frame.modernSkin = context->skin && context->skin->getMode() == Skin::MODERN_DARK;
  const int textHeight = font ? static_cast<int>(font->getDimension(L"O").Height) : 0;
  const bool readOut = readOutShown(view.viewMode, frame.height, frame.buttonWidth);
  // Room for two text lines, the scale bar's above the distance's, plus 5 pixels: a text height of
  // 20 reserves 45. The compass and the buttons above it move up by this much.
  frame.readOutReserve = readOut ? 2 * textHeight + 5 : 0;
  frame.viewMode = view.viewMode;
  frame.offsetLongitude = view.mapOffset.longitude;
  frame.offsetLatitude = view.mapOffset.latitude;
  areas = layout(frame);
  drawCompass();
  drawButtons();
  layOutZoomStrip(panelRect);
  drawZoomStrip(panelRect, zoomDragging, zoomColour, zoomPressedColour);
  // The hit areas and the zoom strip are up to date by now, so leaving here drops only the
  // crosshair and the read-outs.
  if (view.viewMode > Map2DView::DRAGGING || rerenderPending) return;
  // On a 1600 by 900 screen the unit is 1200, which makes the cross 71 pixels wide.
  const int side = static_cast<int>(CROSS_SHARE * screenUnit);
  if (textures.cross) drawer->draw(textures.cross, vector2d<int>(view.viewPortWidth / 2, view.viewPortHeight / 2),
               irr::core::dimension2d<int>(side, side), 0.0f, irr::core::vector2df(0.5f, 0.5f));
  if (readOut && font) drawReadOut(panelRect, font, textHeight, scaleColour, white);
}

void MapControls::drawCompass() {
  const rect<int>& c = areas.compass;
  const int cw = c.getWidth(), ch = c.getHeight();
  // Reports the height span of each visible square that stands near the screen's middle column, in
  // screen pixels. Near means that the centres are less than a compass width apart. This comes
  // before the texture check, so the spans are reported even when the compass cannot be drawn.
  for (const rect<int>* area : {&areas.compass, &areas.lock, &areas.centre}) {
    if (area->getWidth() <= 0 || !messages) continue;
    const int centre = std::abs(view.viewPortX + (area->UpperLeftCorner.X + area->LowerRightCorner.X) / 2 - view.screenWidth / 2);
    if (centre < cw) messages->updateNonMessageYArea(view.viewPortY + area->UpperLeftCorner.Y, view.viewPortY + area->LowerRightCorner.Y);
  }
  if (!textures.compassBackground || !textures.needleNorthUp || !textures.needleTrackUp) return;
  drawer->draw(textures.compassBackground, c.UpperLeftCorner, irr::core::dimension2d<int>(cw, ch), 0.0f,
               irr::core::vector2df(0, 0));
  // The same share serves as the point on the compass and as the point within the needle image, so
  // an unturned needle covers the square and a turned one rotates about its pivot.
  const float pivot = frame.modernSkin ? NEEDLE_PIVOT_MODERN : NEEDLE_PIVOT;
  const bool trackUp = view.viewMode == Map2DView::TRACK_UP;
  drawer->draw(trackUp ? textures.needleTrackUp : textures.needleNorthUp,
               vector2d<int>(roundHalfAway(c.UpperLeftCorner.X + cw * pivot), roundHalfAway(c.UpperLeftCorner.Y + ch * pivot)),
               irr::core::dimension2d<int>(cw, ch), trackUp ? static_cast<float>(view.track) : 0.0f,
               irr::core::vector2df(pivot, pivot));
}

void MapControls::drawButtons() {
  if (areas.lock.getWidth() > 0) {
    const bool locked = shared && shared->isAccidentalChangeLocked();
    irr::video::ITexture* image = locked ? textures.lockClosed : textures.lockOpen;
    if (image) drawer->draw(image, areas.lock);
  }
  if (areas.centre.getWidth() > 0 && textures.centre) drawer->draw(textures.centre, areas.centre);
}

// Starts with the panel's full height and asks the pages for the free range at the strip's left
// and right edges. Each query gets its own pair of bounds, and the tighter top and bottom win, so
// the strip is clear at both edges.
void MapControls::layOutZoomStrip(const rect<int>& panelRect) {
  const int right = panelRect.LowerRightCorner.X;
  zoomStrip = rect<int>(right - static_cast<int>(ZOOM_STRIP_SHARE * frame.buttonWidth), panelRect.UpperLeftCorner.Y,
                        right, panelRect.LowerRightCorner.Y);
  if (!pages) return;
  int leftTop = zoomStrip.UpperLeftCorner.Y, leftBottom = zoomStrip.LowerRightCorner.Y;
  int rightTop = leftTop, rightBottom = leftBottom;
  pages->getYOverlapFreeBoundaries(leftTop, leftBottom, panel, zoomStrip.UpperLeftCorner.X);
  pages->getYOverlapFreeBoundaries(rightTop, rightBottom, panel, zoomStrip.LowerRightCorner.X);
  zoomStrip.UpperLeftCorner.Y = std::max(leftTop, rightTop);
  zoomStrip.LowerRightCorner.Y = std::min(leftBottom, rightBottom);
}

int MapControls::freeTopAcross(const rect<int>& panelRect, int left, int right) const {
  int top = panelRect.UpperLeftCorner.Y;
  if (!pages) return top;
  // Every few pixels, so that no panel narrower than the step falls between two looks.
  constexpr int STEP = 4;
  // The last step is cut short so that the right column itself is looked at: 0 to 10 visits 0, 4,
  // 8 and 10, then 11 ends the loop. With left beyond right nothing is visited and the panel's top
  // is returned.
  for (int x = left; x <= right; x = x < right ? std::min(x + STEP, right) : right + 1) {
    int columnTop = panelRect.UpperLeftCorner.Y, columnBottom = panelRect.LowerRightCorner.Y;
    pages->getYOverlapFreeBoundaries(columnTop, columnBottom, panel, x);
    top = std::max(top, columnTop);
  }
  return top;
}

void MapControls::drawZoomStrip(const rect<int>& panelRect, bool pressed, SColor colour, SColor pressedColour) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  // The strip is in screen pixels, so the viewport must start at the screen's origin.
  driver->setViewPort(rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  drawer->setColor(pressed ? pressedColour : colour);
  irr::video::ITexture* strip = pressed ? textures.zoomWidgetPressed : textures.zoomWidget;
  if (strip) drawer->draw(strip, zoomStrip);
  drawer->setColor(SColor(0xffffffff));
  FlexibleFont* font = context->getFlexibleFont();
  if (font) {
    const int x1 = zoomStrip.UpperLeftCorner.X, y1 = zoomStrip.UpperLeftCorner.Y;
    const int x2 = zoomStrip.LowerRightCorner.X, y2 = zoomStrip.LowerRightCorner.Y, side = zoomStrip.getWidth();
    // Squares at the two ends of the strip, cut to its height when it is shorter than it is wide.
    const rect<int> plus(x1, y1, x2, std::min(y1 + side, y2)), minus(x1, std::max(y2 - side, y1), x2, y2);
    const irr::core::vector2df scale = font->getDefaultScale();
    const float border = font->getDefaultBorderSize();
    const SColor borderColour = font->getDefaultBorderColor();
    const irr::core::dimension2du fit(static_cast<irr::u32>(plus.getWidth() * 7 / 8), static_cast<irr::u32>(plus.getHeight() * 7 / 8));
    // One scale, fitted to the plus within seven eighths of its square, serves both signs so that
    // they match in weight.
    const float optimal = font->calculateOptimalScale(L"+", fit);
    font->setDefaultScale(irr::core::vector2df(optimal, optimal));
    font->setDefaultBorderSize(0.05f);
    font->setDefaultBorderColor(SIGN_BORDER);
    font->draw(L"+", plus, SIGN_COLOUR, true, true, &panelRect);
    font->draw(L"-", minus, SIGN_COLOUR, true, true, &panelRect);
    font->setDefaultScale(scale);
    font->setDefaultBorderSize(border);
    font->setDefaultBorderColor(borderColour);
  }
  driver->setViewPort(panelRect);
}

void MapControls::drawReadOut(const rect<int>& panelRect, FlexibleFont* font, int h, SColor scaleColour,
                              irr::video::ITexture* white) {
  const irr::core::dimension2du screen = driver->getScreenSize();
  driver->setViewPort(rect<int>(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)));
  const int X = view.viewPortX, Y = view.viewPortY, W = view.viewPortWidth, H = view.viewPortHeight;
  const ChartPosition centre = view.calcChartPositionFromScreenCoordinates(
      irr::core::vector2df(static_cast<float>(view.viewPortCenterX), static_cast<float>(view.viewPortCenterY)), false);
  const double nm = calcDistance2(centre, view.aircraftPosition) / units::METRES_PER_NAUTICAL_MILE;
  // The factor table takes the target unit first and the source unit second.
  const double shown = nm * units::UnitConverter::lengthFactors[distanceUnit(units)][units::NAUTICAL_MILES];
  std::wstring text = L"Distance: " + roundToString<wchar_t>(shown, 1);
  if (units) text += L" " + units->getDefaultUnitLabel(units::DISTANCE);
  const irr::core::dimension2du size = font->getDimension(text.c_str());
  const rect<int> box(X, Y + H - static_cast<int>(size.Height), X + static_cast<int>(size.Width), Y + H);
  driver->draw2DRectangle(SColor(0xffffffff), box, &panelRect);
  font->draw(text.c_str(), box, SColor(0xff000000), false, false, &panelRect);

  // The scale bar counts in kilometres or nautical miles.
  const units::LengthUnit scaleUnit = units::longDistanceUnit(distanceUnit(units));
  const bool metric = scaleUnit == units::KILOMETRES;
  const double u = units::metresPer(scaleUnit);
  // Aims for a bar that, together with its label, is about as wide as the distance text. For a
  // text of 260 pixels, a label of 80, 50 metres per pixel and kilometres, 180 pixels are 9 km;
  // the table rounds that to 10, and the bar becomes 200 pixels long.
  const double wanted = (static_cast<double>(size.Width) - font->getDimension(L"100 NM").Width) * view.metersPerPixel / u;
  const double value = scaleBarValue(wanted);
  const int b = frame.buttonWidth / 10;
  const int n = static_cast<int>(u * value / view.metersPerPixel);
  // One and a half text heights up is the middle of the upper text line, where the label is
  // written too.
  const int x0 = X + b, y = Y + H - (3 * h) / 2;
  const int lw = std::max(1, h / 10), t = std::max(1, h / 7);
  drawer->setColor(scaleColour);
  if (white) {
  // The bar, then a tick centred on each of its ends. The texture takes its colour from the
  // drawer; without it only the label appears.
  for (const rect<int>& line : {rect<int>(x0, y - lw / 2, x0 + n, y - lw / 2 + lw), rect<int>(x0 - lw / 2, y - t, x0 - lw / 2 + lw, y + t),
                                rect<int>(x0 + n - lw / 2, y - t, x0 + n - lw / 2 + lw, y + t)}) {
    drawer->draw(white, line, &panelRect);
  }
  }
  // Starts one margin beyond the bar's right end, since the bar itself begins one margin in.
  font->draw(scaleBarLabel(value, metric).c_str(), rect<int>(X + 2 * b + n, Y + H - 2 * h, X + W, Y + H - h), scaleColour,
             false, false, &panelRect);
  drawer->setColor(SColor(0xffffffff));
  driver->setViewPort(panelRect);
}
