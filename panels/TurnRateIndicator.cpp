/*
 * Draws a turn coordinator from two separate records: the turn rate banks the aircraft symbol, the
 * acceleration shifts the ball. render works in two stages, first the textures inside a viewport
 * set to the square, then text and failure flag in screen coordinates. A turn rate that is not
 * current removes the number and raises the flag, but the ball still follows the acceleration.
 */
#include "TurnRateIndicator.h"

#include "Acceleration_Data.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "TurnRate_Data.h"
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

TurnRateIndicator::TurnRateIndicator(Context* context, const PanelServices* services, const FlightData* flight,
                                     bool drawText)
    : AGaugePanel(context, services, flight),
      faceTexture(lazyPanelTexture(context, "media/turn_bg.png")),
      planeTexture(lazyPanelTexture(context, "media/turn_plane.png")),
      ballTexture(lazyPanelTexture(context, "media/turn_ball.png")),
      drawText(drawText) {}

void TurnRateIndicator::render(core::rect<int> rect) {
  if (!drawer) return;
  const TurnRate_Data* turn = flight ? flight->turnRate() : nullptr;
  const Acceleration_Data* acceleration = flight ? flight->acceleration() : nullptr;
  // Under its flag the wings rest level and no rate is written.
  const bool current = showsValue(flight, ISensorData::TURN_RATE, getMilliSecs());
  // A missing record also gives 0, so turnSymbolRotation has a number to work with in either case.
  const double rate = turn && current ? turn->turnRate : 0.0;
  const core::rect<int> square = makeQuadratic(rect);
  const GaugeGeometry gauge = gaugeGeometry(square);
  driver->setViewPort(square);
  drawGlass(gauge);
  drawer->draw(faceTexture.get(), gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  if (acceleration) {
    const double ball = turnBallOffset(lateralShare(acceleration->x, acceleration->y, acceleration->z));
    // The offset is a share of the gauge's width: 0.1 on a gauge 200 wide moves the ball 20 pixels
    // to the right, a negative share moves it left.
    const core::vector2d<int> at(gauge.centre.X + static_cast<int>(ball * gauge.square.Width), gauge.centre.Y);
    drawer->draw(ballTexture.get(), at, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  }
  drawer->draw(planeTexture.get(), gauge.centre, gauge.face, turnSymbolRotation(rate), GAUGE_PIVOT_MIDDLE);
  // The text box below is counted from the square's corner on the screen, so the viewport has to
  // be the whole screen again first.
  setScreenViewport(driver);
  gui::IGUIFont* font = skinFontOf(context);
  if (current && drawText && font) {
    const ShortText text = turnRateText(rate);
    const core::dimension2du size = font->getDimension(text.c_str());
    // Centres the text by its measured width: with the square at X 100, a gauge 200 wide and text
    // 40 wide, it starts at 100 + 100 - 20 = 180.
    const int x = static_cast<int>(square.UpperLeftCorner.X + gauge.square.Width * 0.5 - size.Width * 0.5);
    const int y = static_cast<int>(square.UpperLeftCorner.Y + gauge.square.Height * 0.25);
    const core::rect<int> box(core::vector2d<int>(x, y), core::dimension2d<int>(size.Width, size.Height));
    drawFontText(font, text.c_str(), box, PANEL_WHITE, true, true);
  }
  if (!current) drawFailureFlagOver(square, L"TRN");
}
