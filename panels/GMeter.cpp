/*
 * Draws the load factor as a needle on a dial, with an optional number below the centre. Each
 * render reads the acceleration anew and asks separately whether that reading may be shown; if
 * not, the dial stays and a flag replaces needle and number.
 */
#include "GMeter.h"

#include "Acceleration_Data.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "gaugeGeometry.h"
#include "instrumentScales.h"
#include "instrumentText.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

GMeter::GMeter(Context* context, const PanelServices* services, const FlightData* flight, bool noText)
    : AGaugePanel(context, services, flight),
      dialTexture(lazyPanelTexture(context, "media/acc.png")),
      needleTexture(lazyPanelTexture(context, "media/alt_100.png")),
      noText(noText) {}

// Gives 0 without flight data or an acceleration record; render leaves it to showsValue whether a
// reading appears.
double GMeter::readLoadFactor() const {
  const Acceleration_Data* acceleration = flight ? flight->acceleration() : nullptr;
  return acceleration ? loadFactorOf(acceleration->y) : 0.0;
}

void GMeter::render(core::rect<int> rect) {
  if (!drawer) return;
  const double g = readLoadFactor();
  // Under its flag neither the needle nor the number gives a reading.
  const bool current = showsValue(flight, ISensorData::ACCELERATION, getMilliSecs());
  const core::rect<int> square = makeQuadratic(rect);
  const GaugeGeometry gauge = gaugeGeometry(square);
  driver->setViewPort(square);
  drawer->draw(dialTexture.get(), gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  if (current)
    drawer->draw(needleTexture.get(), gauge.centre, gauge.face, static_cast<f32>(gMeterAngle(g)), GAUGE_PIVOT_MIDDLE);
  drawGlass(gauge);
  setScreenViewport(driver);
  gui::IGUIFont* font = skinFontOf(context);
  if (current && !noText && font) {
    // The box starts a quarter of the way down: a square from 100 to 500 gives 75 + 125 = 200, so
    // the box's middle, 350, lies below the dial's centre at 300.
    const int top = static_cast<int>(0.75 * square.UpperLeftCorner.Y + 0.25 * square.LowerRightCorner.Y);
    const core::rect<int> box(square.UpperLeftCorner.X, top, square.LowerRightCorner.X, square.LowerRightCorner.Y);
    drawFontText(font, fixedText(g, 1).c_str(), box, PANEL_WHITE, true, true);
  }
  if (!current) drawFailureFlagOver(square, L"G");
}
