/*
 * Draws a round gauge from layered pictures and lets the user place a marker on it by touch. Each
 * render stores the rectangle and the heading it used; processEvent needs both to turn a touch
 * into an angle, so touches are ignored until a render has happened. The marker is kept as an
 * offset from the heading, which ties it to the card and not to the screen.
 */
#include "Compass.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "PanelServices.h"
#include "gaugeGeometry.h"
#include "instrumentValues.h"
#include "mathUtils.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const video::SColor userMarker(0xffff8600);
const video::SColor procedureMarker(0xffff50ff);

}  // namespace

Compass::Compass(Context* context, const PanelServices* services, const FlightData* flight)
    : AGaugePanel(context, services, flight),
      gaugeBackground(lazyPanelTexture(context, "media/gauge_back_back.png")),
      card(lazyPanelTexture(context, "media/comp_bg.png")),
      marker(lazyPanelTexture(context, "media/comp_bug.png")),
      aircraft(lazyPanelTexture(context, "media/comp_plane.png")),
      frameColor(device->getGUIEnvironment()->getSkin()->getColor(gui::EGDC_BUTTON_TEXT)),
      backgroundColor(context->skin ? context->skin->getColor("bg") : video::SColor(255, 0, 0, 0)) {}

void Compass::setStyle(video::SColor* backgroundColour, video::SColor* frameColour) {
  background = backgroundColour != nullptr;
  if (backgroundColour) backgroundColor = *backgroundColour;
  frame = frameColour != nullptr;
  if (frameColour) frameColor = *frameColour;
}

void Compass::render(core::rect<int> rect) {
  // Stored before the drawer test, so touches and getHeading work even when nothing can be drawn.
  touchRect = rect;
  rendered = true;
  heading = flight ? flight->derived().desiredTrack : 0.0;
  if (!drawer) return;
  rect = makeQuadratic(rect);
  driver->setViewPort(rect);
  const GaugeGeometry gauge = gaugeGeometry(rect);
  const f32 turn = static_cast<f32>(heading);

  drawer->draw(card.get(), gauge.centre, gauge.face, turn, GAUGE_PIVOT_MIDDLE);
  drawer->draw(aircraft.get(), gauge.centre, gauge.face, 0.0f, GAUGE_PIVOT_MIDDLE);
  drawer->setColor(userMarker);
  // Shares the heading term with the card, so the marker keeps its place on the card as the
  // heading changes.
  drawer->draw(marker.get(), gauge.centre, gauge.face, static_cast<f32>(heading + markerOffset), GAUGE_PIVOT_MIDDLE);
  IProcedureManager* procedures = services->procedures;
  const double bearing = procedures && procedures->hasActiveProcedure()
                             ? procedures->getCurrentProcedure()->getDesiredBearing(flight)
                             : -1.0;
  // A negative bearing is none (no current position).
  if (bearing >= 0) {
    drawer->setColor(procedureMarker);
    drawer->draw(marker.get(), gauge.centre, gauge.face, static_cast<f32>(heading - bearing), GAUGE_PIVOT_MIDDLE);
  }
  if (background) {
    drawer->setColor(backgroundColor);
    drawer->draw(gaugeBackground.get(), core::vector2d<int>(0, 0), gauge.square, 0.0f, GAUGE_PIVOT_CORNER);
  }
  // The next render draws the card and the aircraft without setting a colour, so a marker's tint
  // must not be left in the drawer.
  drawer->setColor(PANEL_WHITE);
  drawGlass(gauge);

  // The flag and the outline take screen coordinates, so the gauge's own viewport has to be undone
  // first.
  setScreenViewport(driver);
  if (!showsValue(flight, ISensorData::HEADING, getMilliSecs()))
    drawFailureFlagOver(rect, L"HDG");
  if (frame) driver->draw2DRectangleOutline(rect, frameColor);
}

bool Compass::processEvent(SEvent event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || !rendered) return true;
  const SEvent::SMouseInput& mouse = event.MouseInput;
  const bool release = mouse.Event == EMIE_LMOUSE_LEFT_UP;
  const bool drag = mouse.Event == EMIE_MOUSE_MOVED && (mouse.ButtonStates & EMBSM_LEFT) != 0;
  if (!release && !drag) return true;
  if (!touchRect.isPointInside(core::vector2d<int>(mouse.X, mouse.Y))) return true;
  const int centreX = (touchRect.UpperLeftCorner.X + touchRect.LowerRightCorner.X) / 2;
  const int centreY = (touchRect.UpperLeftCorner.Y + touchRect.LowerRightCorner.Y) / 2;
  // Inverts the turn used in render, so the marker appears under the finger. A touchDirection of
  // 150 at heading 40 stores 150 - 90 - 40 = 20; render then turns the marker by 40 + 20 = 60, and
  // by 70 once the heading is 50. The result is not brought into 0 to 360.
  markerOffset = touchDirection(mouse.X - centreX, mouse.Y - centreY) - 90.0 - heading;
  return false;
}
