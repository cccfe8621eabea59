/*
 * Draws the battery gauge and answers taps on it. Every render call remembers its rectangle, reads
 * state and fill from the battery service, and then either writes a text, draws nothing further or
 * hands over to one of two drawing routines chosen by the skin. Both routines show a single fill
 * when no levels were pushed and one horizontal bar per pushed level otherwise. processEvent
 * depends on the rectangle of the last render, so a panel not yet drawn ignores presses that fall
 * outside its initial empty rectangle.
 */
#include "BatteryPanel.h"

#include "CMBox.h"
#include "Context.h"
#include "Drawer2D.h"
#include "IBatteryStatus.h"
#include "IPushedSensorValues.h"
#include "PanelServices.h"
#include "batteryReadout.h"
#include "gaugeGeometry.h"
#include "mathUtils.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// The width-to-height ratio of the Dark and Light battery images (512/238) and of the Modern Dark
// outline.
constexpr f32 symbolRatio = 2.1512606f;
constexpr f32 outlineRatio = 2.0f;

// Rounds to the nearest pixel, halves away from zero, where a plain cast would cut the fraction
// off.
int rnd(double value) { return static_cast<int>(std::round(value)); }

// The four texture corners of the columns u0 to u1 and rows v0 to v1.
void setTexturePart(Drawer2D* drawer, f32 u0, f32 u1, f32 v0, f32 v1) {
  const core::vector2df coordinates[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  drawer->setTextureCoordinates(coordinates);
}

// Passes each pushed level through the same batteryFraction as the measured fill. Count and order
// stay as they were, because drawOutline hands the index of a level to batteryLevelColor together
// with the separate list of warnings.
std::vector<float> drawableLevels(const std::vector<float>& levels) {
  std::vector<float> drawable;
  for (float level : levels) drawable.push_back(static_cast<float>(batteryFraction(level)));
  return drawable;
}

}  // namespace

// Members are initialised in the order of their declaration, so the header must keep device ahead
// of driver and gui, which are both obtained from it.
BatteryPanel::BatteryPanel(Context* context, const PanelServices* services, bool fillBackground)
    : context(context),
      services(services),
      device(context->getIrrlichtDevice()),
      driver(device->getVideoDriver()),
      gui(device->getGUIEnvironment()),
      drawer(context->getDrawer()),
      charging(lazyPanelTexture(context, "media/battery2Charging.png")),
      colour(lazyPanelTexture(context, "media/battery2Color.png")),
      light(lazyPanelTexture(context, "media/battery2Light.png")),
      shadow(lazyPanelTexture(context, "media/battery2Shadow.png")),
      empty(lazyPanelTexture(context, "media/battery_empty.png")),
      lightning(lazyPanelTexture(context, "media/battery_lightning.png")),
      fillBackground(fillBackground) {}

// hidesFullBattery may be unset; the indication then counts as not removed.
bool BatteryPanel::isIndicationRemoved() const { return services->hidesFullBattery && services->hidesFullBattery(); }

// The static empty vector gives the returned reference something that outlives the call when there
// is no source of pushed values. Callers can therefore test empty() without a null check.
const std::vector<float>& BatteryPanel::pushedBatteryLevels() const {
  static const std::vector<float> none;
  return services->pushed ? services->pushed->getOverrideBatteryLevels() : none;
}

// Uses the same static fallback as pushedBatteryLevels, so a missing source reads as a list
// without warnings.
const std::vector<ISensor::WarningLevel>& BatteryPanel::pushedBatteryWarnings() const {
  static const std::vector<ISensor::WarningLevel> none;
  return services->pushed ? services->pushed->getOverrideBatteryWarningLevels() : none;
}

// Paints only if the option is set, the skin mode is Modern Dark and a skin object exists to
// supply the colour; otherwise whatever lies under the panel stays visible.
void BatteryPanel::fillBackgroundOf(const core::rect<int>& rect) {
  if (fillBackground && skinModeOf(context) == Skin::MODERN_DARK && context->skin)
    driver->draw2DRectangle(context->skin->getBackgroundColor(), rect);
}

void BatteryPanel::render(core::rect<int> rect) {
  // Stored before the early returns below, so that a tap on the "No battery" text is also
  // recognised.
  touchRect = rect;
  IBatteryStatus* battery = services->battery;
  // A missing battery service is treated like state 0, which ends in the text branch and never
  // reaches the drawing routines.
  const int state = battery ? battery->getBatteryState() : 0;
  const double fill = battery ? batteryFraction(battery->getBatteryFill()) : 0.0;
  fillBackgroundOf(rect);
  if (state == 0) {
    // A device without battery information says so plainly, unless the user chose not to see it.
    gui::IGUISkin* skin = gui->getSkin();
    if (!isIndicationRemoved() && skin->getFont())
      drawFittingText(skin->getFont(), L"No battery", rect, skin->getColor(gui::EGDC_BUTTON_TEXT));
    return;
  }
  // A fill below 0.1 % draws no symbol. The drawing routines use drawer unchecked, so this null
  // test has to come before them.
  if (fill < 0.001 || !drawer) return;
  const std::vector<float> levels = drawableLevels(pushedBatteryLevels());
  if (skinModeOf(context) == Skin::MODERN_DARK) {
    drawOutline(rect, state, fill, levels);
  } else {
    drawSymbol(rect, state, fill, levels);
  }
}

// Draws the shadow, then the colour image cut in two at the fill, then the light layer. The left
// part is tinted with the ramp colour and the right part is drawn in white. With W = 200 and fill
// = 0.75 the left part is 150 pixels wide and shows the texture columns 0 to 0.75; the right part
// starts at x1 + 150, is 50 wide and shows the rest, so the image is not stretched.
void BatteryPanel::drawSymbol(const core::rect<int>& rect, int state, double fill, const std::vector<float>& levels) {
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const core::rect<int> r = makeXic(core::rect<int>(rect.UpperLeftCorner.X + w / 50, rect.UpperLeftCorner.Y + h / 10,
                                                    rect.LowerRightCorner.X - w / 50, rect.LowerRightCorner.Y - h / 10),
                                    symbolRatio);
  const int x1 = r.UpperLeftCorner.X;
  const int y1 = r.UpperLeftCorner.Y;
  const int W = r.getWidth();
  const int H = r.getHeight();
  const core::dimension2d<int> whole(W, H);
  // Clamping keeps texture filtering at the image borders from mixing in the opposite edge. The
  // drawer is shared through the context, so the repeat mode is set again at the end.
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  drawer->draw(shadow.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
  if (levels.empty()) {
    const f32 f = static_cast<f32>(fill);
    setTexturePart(drawer, 0.0f, f, 0.0f, 1.0f);
    drawer->setColor(batteryRampColor(fill));
    drawer->draw(colour.get(), r.UpperLeftCorner, core::dimension2d<int>(rnd(W * fill), H), 0.0f, GAUGE_PIVOT_CORNER);
    setTexturePart(drawer, f, 1.0f, 0.0f, 1.0f);
    drawer->setColor(PANEL_WHITE);
    drawer->draw(colour.get(), core::vector2d<int>(rnd(x1 + W * fill), y1), core::dimension2d<int>(rnd((1.0 - fill) * W), H),
                 0.0f, GAUGE_PIVOT_CORNER);
    // Ends the use of partial coordinates, since the layers that follow cover the whole symbol.
    drawer->setTextureCoordinates();
    drawer->draw(light.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
    if (state == 2) drawer->draw(charging.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
  } else {
    // Each level gets an equal share of the image's height. With four levels and H = 100, step is
    // 0.25 and the stripes are 25 pixels high, starting at 0, 25, 50 and 75; the texture rows t0
    // to t1 move along with them.
    const f32 step = 1.0f / static_cast<f32>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
      const f32 level = levels[i];
      const f32 t0 = static_cast<f32>(i) * step;
      const f32 t1 = static_cast<f32>(i + 1) * step;
      const int stripe = static_cast<int>(step * H);
      setTexturePart(drawer, 0.0f, level, t0, t1);
      drawer->setColor(batteryRampColor(level));
      drawer->draw(colour.get(), core::vector2d<int>(x1, y1 + static_cast<int>(H * t0)),
                   core::dimension2d<int>(rnd(W * level), stripe), 0.0f, GAUGE_PIVOT_CORNER);
      setTexturePart(drawer, level, 1.0f, t0, t1);
      drawer->setColor(PANEL_WHITE);
      drawer->draw(colour.get(), core::vector2d<int>(rnd(x1 + W * level), static_cast<int>(y1 + H * t0)),
                   core::dimension2d<int>(rnd((1.0f - level) * W), stripe), 0.0f, GAUGE_PIVOT_CORNER);
      drawer->setTextureCoordinates();
      drawer->draw(light.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
    }
  }
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

// Draws the outline image and plain rectangles inside it. The available area is first fitted to
// symbolRatio, and the outline is then fitted into a rectangle of that width and those rows which
// begins at the left edge of q.
void BatteryPanel::drawOutline(const core::rect<int>& rect, int state, double fill, const std::vector<float>& levels) {
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const core::rect<int> q(rect.UpperLeftCorner.X + w / 50, rect.UpperLeftCorner.Y + h / 5,
                          rect.LowerRightCorner.X - w / 50, rect.LowerRightCorner.Y - h / 5);
  const core::rect<int> a = makeXic(q, symbolRatio);
  const core::rect<int> r = makeXic(
      core::rect<int>(q.UpperLeftCorner.X, a.UpperLeftCorner.Y, q.UpperLeftCorner.X + a.getWidth(), a.LowerRightCorner.Y),
      outlineRatio);
  const int x1 = r.UpperLeftCorner.X;
  const int y1 = r.UpperLeftCorner.Y;
  const int W = r.getWidth();
  const int H = r.getHeight();
  const core::dimension2d<int> whole(W, H);
  // The interior of the outline is given on a grid of 512 by 256 units scaled to the drawn size.
  // With W = 256 and x1 = 0, left is 46; rightEdge gives 46 for an empty level, 120 for one half
  // and 194 for a full one.
  const int left = x1 + (92 * W) / 512;
  const int top = y1 + (55 * H) / 256;
  const int bottom = y1 + (192 * H) / 256;
  const auto rightEdge = [x1, W](float g) { return static_cast<int>((296.0f * g + 92.0f) * W / 512.0f + x1); };
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  if (levels.empty()) {
    const video::SColor c = batteryBlendColor(static_cast<float>(fill));
    drawer->setColor(c);
    drawer->draw(empty.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
    driver->draw2DRectangle(c, core::rect<int>(left, top, rightEdge(static_cast<float>(fill)), bottom));
    // Back to white, or the lightning image would take on the charge colour.
    drawer->setColor(PANEL_WHITE);
    if (state == 2) drawer->draw(lightning.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
  } else {
    drawer->setColor(PANEL_WHITE);
    drawer->draw(empty.get(), r.UpperLeftCorner, whole, 0.0f, GAUGE_PIVOT_CORNER);
    // Computed with the same two divisions as top and bottom, so the bars together end exactly at
    // bottom. Each bar starts where the previous one stops: with band = 137 and n = 2 they cover
    // the rows 0 to 68 and 68 to 137.
    const int band = (192 * H) / 256 - (55 * H) / 256;
    const int n = static_cast<int>(levels.size());
    const std::vector<ISensor::WarningLevel>& warnings = pushedBatteryWarnings();
    for (int i = 0; i < n; ++i) {
      const video::SColor c = batteryLevelColor(levels, warnings, static_cast<size_t>(i));
      drawer->setColor(c);
      driver->draw2DRectangle(c, core::rect<int>(left, i * band / n + top, rightEdge(levels[static_cast<size_t>(i)]),
                                                 (i + 1) * band / n + top));
    }
    drawer->setColor(PANEL_WHITE);
  }
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
}

// Returns true to let an event pass on and false only once the status box has been opened.
bool BatteryPanel::processEvent(SEvent event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_PRESSED_DOWN) return true;
  if (!touchRect.isPointInside(core::vector2d<int>(event.MouseInput.X, event.MouseInput.Y))) return true;
  IBatteryStatus* battery = services->battery;
  if (!battery || !pushedBatteryLevels().empty()) return true;
  const int state = battery->getBatteryState();
  // With the indication removed nothing is drawn in this state, so the press is left to others.
  if (state == 0 && isIndicationRemoved()) return true;
  double speed = 0.0;
  const bool measured = battery->getBatteryChargeSpeed(speed);
  // The clock is in milliseconds and the measurement time in seconds: at 600000 ms, a measurement
  // taken at 480 s is 2 minutes old. An unmeasured speed is passed on as a null pointer instead of
  // a number.
  const double minutesAgo = (getMilliSecs() / 1000.0 - battery->getLastChargeSpeedMeasurementTime()) / 60.0;
  const std::wstring text =
      batteryStatusText(state, batteryFraction(battery->getBatteryFill()), measured ? &speed : nullptr, minutesAgo);
  // The GUI holds the box, which closes itself.
  new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
  return false;
}
