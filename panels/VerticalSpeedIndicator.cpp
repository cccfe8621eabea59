/*
 * Draws the derived vertical speed as a needle on a round dial and as a number beside it. Feet per
 * minute is the working unit: readFeetPerMinute converts into it, the needle's scale takes it, and
 * numberText converts back for a metric user. render draws the dial inside a viewport set to the
 * square, then the number, glass and failure flag in screen coordinates.
 */
#include "VerticalSpeedIndicator.h"

#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "PanelServices.h"
#include "UnitConverter.h"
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

#include <cmath>

using namespace irr;

namespace {

// Feet per minute is the fallback handed to the converter's lookup; any answer other than metres
// per second counts as not metric.
bool metricUnit(const units::UnitConverter* converter) {
  return units::speedUnitOf(converter, units::VERTICAL_SPEED, units::FEET_PER_MINUTE) == units::METRES_PER_SECOND;
}

}  // namespace

// metricDial is declared before faceTexture in the class and so is initialised first; the choice
// of the face picture depends on that order.
VerticalSpeedIndicator::VerticalSpeedIndicator(Context* context, const PanelServices* services,
                                               const FlightData* flight, bool hideText)
    : AGaugePanel(context, services, flight),
      metricDial(metricUnit(services->units)),
      faceTexture(lazyPanelTexture(context, metricDial ? "media/vsi_bg_m.png" : "media/vsi_bg.png")),
      needleTexture(lazyPanelTexture(context, "media/alt_100.png")),
      hideText(hideText) {}

// The derived value is in metres per second: 5.08 / 0.3048 * 60 is 1000 feet per minute. Without
// flight data it reads 0.
double VerticalSpeedIndicator::readFeetPerMinute() const {
  const double metresPerSecond = flight ? flight->derived().verticalSpeed : 0.0;
  return metresPerSecond / units::METRES_PER_FOOT * 60.0;
}

// Undoes the conversion of readFeetPerMinute for a metric user: 1000 becomes 5.08 and is written
// with one decimal. Feet per minute get none. The unit is asked at each call.
ShortText VerticalSpeedIndicator::numberText(double feetPerMinute) const {
  if (metricUnit(services->units)) return fixedText(feetPerMinute * units::METRES_PER_FOOT / 60.0, 1);
  return fixedText(feetPerMinute, 0);
}

void VerticalSpeedIndicator::render(core::rect<int> rect) {
  if (!drawer) return;
  const double feetPerMinute = readFeetPerMinute();
  // Under its flag neither the needle nor the number gives a reading.
  const bool current = showsValue(flight, verticalSpeedSource(flight), getMilliSecs());
  const core::rect<int> square = makeQuadratic(rect);
  const GaugeGeometry gauge = gaugeGeometry(square);
  driver->setViewPort(square);
  drawer->draw(faceTexture.get(), gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  if (current)
    drawer->draw(needleTexture.get(), gauge.centre, gauge.face, verticalSpeedNeedleRotation(feetPerMinute),
                 GAUGE_PIVOT_MIDDLE);
  setScreenViewport(driver);
  gui::IGUIFont* font = skinFontOf(context);
  if (current && !hideText && font) {
    const ShortText text = numberText(feetPerMinute);
    const core::dimension2du size = font->getDimension(text.c_str());
    // The number's centre lies three quarters across the square: from X 100 to 300 that is 25 +
    // 225 = 250. Vertically it is the middle.
    const int cx = static_cast<int>(0.25 * square.UpperLeftCorner.X + 0.75 * square.LowerRightCorner.X);
    const int cy = static_cast<int>(0.5 * square.UpperLeftCorner.Y + 0.5 * square.LowerRightCorner.Y);
    const int hw = static_cast<int>(size.Width / 2);
    const int hh = static_cast<int>(size.Height / 2);
    drawFontText(font, text.c_str(), core::rect<int>(cx - hw, cy - hh, cx + hw, cy + hh), PANEL_WHITE, true, true, &square);
  }
  // The viewport is the full screen by now, so the glass needs the square's corner as its offset.
  // Drawn here, it covers the needle and the number.
  drawGlass(gauge, square.UpperLeftCorner);
  if (!current) drawFailureFlagOver(square, L"VS");
}
