/*
 * Draws a slip ball and a turn-rate marker over a tube, both placed by their offset from the
 * panel's middle. Each frame reads the acceleration and the turn rate, fits the area of fixed
 * aspect into the rectangle and draws the pictures in the panel's own viewport. It then returns to
 * the screen's viewport for the optional text and the failure flag, which are placed in screen
 * coordinates.
 */
#include "SlipIndicator.h"

#include "Acceleration_Data.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "TurnRate_Data.h"
#include "gaugeGeometry.h"
#include "instrumentScales.h"
#include "instrumentText.h"
#include "instrumentValues.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

SlipIndicator::SlipIndicator(Context* context, const PanelServices* services, const FlightData* flight, bool drawText,
                             video::SColor textColor, video::SColor backgroundColor)
    : AGaugePanel(context, services, flight),
      tubeTexture(lazyPanelTexture(context, "media/slip_bg.png")),
      bottomTexture(lazyPanelTexture(context, "media/slip_bot.png")),
      topTexture(lazyPanelTexture(context, "media/slip_top.png")),
      drawText(drawText),
      textColor(textColor),
      backgroundColor(backgroundColor) {}

void SlipIndicator::render(core::rect<int> rect) {
  if (!drawer) return;
  const Acceleration_Data* acceleration = flight ? flight->acceleration() : nullptr;
  const TurnRate_Data* turn = flight ? flight->turnRate() : nullptr;
  // Without acceleration data the share is 0 and the ball rests in the middle.
  const double lateral = acceleration ? lateralShare(acceleration->x, acceleration->y, acceleration->z) : 0.0;
  const double rate = turn ? turn->turnRate : 0.0;
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const SlipArea area = slipArea(w, h, SLIP_ASPECT);
  const core::rect<int> filled(rect.UpperLeftCorner.X + area.mh, rect.UpperLeftCorner.Y + area.mv,
                               rect.LowerRightCorner.X - area.mh, rect.LowerRightCorner.Y - area.mv);
  driver->draw2DRectangle(backgroundColor, filled);

  // From here positions count from the panel's corner, which is why the ball and marker leave out
  // the rectangle's origin that the background above needed.
  driver->setViewPort(rect);
  const int cx = w / 2;
  const int b = static_cast<int>(area.height * 0.45);
  const int hb = b / 2;
  // Taking off hb centres the picture on its point. In a panel of 747 by 142 that the area fills,
  // b is 63 and hb 31, so a share of 0.1 moves the ball 37 pixels and its left edge is at 37 + 373
  // - 31 = 379.
  const core::vector2d<int> ball(static_cast<int>(area.width * lateral * 0.5) + cx - hb, area.mv);
  const int p = slipTurnOffset(rate, area.width);
  const core::vector2d<int> marker(p + cx - hb, (h - area.mv) - b);
  // Centres the tube's strip vertically: with panel and area 142 high the strip is 68, so its top
  // is at 71 - 34 = 37.
  const int tubeTop = h / 2 - static_cast<int>(area.height * 0.47887325 + 0.5) / 2;
  drawer->draw(tubeTexture.get(), core::vector2d<int>(area.mh, tubeTop), core::dimension2d<int>(area.width, area.width), 0.0f,
               GAUGE_PIVOT_CORNER);
  drawer->draw(topTexture.get(), ball, core::dimension2d<int>(2 * hb, b), 0.0f, GAUGE_PIVOT_CORNER);
  drawer->setColor(PANEL_BLACK);
  drawer->draw(bottomTexture.get(), marker, core::dimension2d<int>(2 * hb, b), 0.0f, GAUGE_PIVOT_CORNER);
  drawer->setColor(PANEL_WHITE);
  setScreenViewport(driver);

  gui::IGUIFont* font = skinFontOf(context);
  if (drawText && font) {
    const ShortText text = turnRateText(rate);
    const core::dimension2du size = font->getDimension(text.c_str());
    // The same offset p as the marker's, so the box follows it sideways.
    const int xc = rect.UpperLeftCorner.X + cx + p;
    const double yt = rect.UpperLeftCorner.Y + (h - area.mv) * 0.85;
    const int half = static_cast<int>(size.Width / 2);
    const core::rect<int> box(xc - half - 2, static_cast<int>(yt), xc + half + 2, static_cast<int>(yt + size.Height));
    driver->draw2DRectangle(PANEL_BLACK, box);
    drawFontText(font, text.c_str(), box, textColor, true, true);
  }
  if (!showsValue(flight, ISensorData::TURN_RATE, getMilliSecs())) {
    // The shorter side gives a square flag that stays inside the filled area.
    const int side = std::min(filled.getWidth(), filled.getHeight());
    const core::vector2d<int> c = filled.getCenter();
    drawFailureFlagOver(core::rect<int>(c.X - side / 2, c.Y - side / 2, c.X + side / 2, c.Y + side / 2), L"TRN");
  }
}
