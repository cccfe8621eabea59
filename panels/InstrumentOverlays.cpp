/*
 * Draws two instruments as overlays and lets a click on either switch both between their normal
 * places and small squares in the bottom right corner. layOut() computes the places and turns both
 * overlays off, so they have to be switched on after it. The small state and the pending press are
 * shared by both.
 */
#include "InstrumentOverlays.h"

#include "IModalForms.h"
#include "redrawRequest.h"

using namespace irr;

InstrumentOverlays::InstrumentOverlays(const IModalForms& forms) : forms(forms) {}

void InstrumentOverlays::layOut(int W, int H, int bh) {
  // With W 1200, H 800 and bh 40, k is 70: the small attitude square spans x 1130 to 1200, the
  // compass 1060 to 1130.
  const int k = static_cast<int>(1.75 * bh);
  attitudeOverlay.custom = core::rect<int>(0, 0, 100, 100);
  attitudeOverlay.manual = core::rect<int>(W - W / 6 - 15, bh + 15, W - 15, W / 6 + bh + 15);
  attitudeOverlay.small = core::rect<int>(W - k, H - k, W, H);
  compassOverlay.manual = core::rect<int>(W - W / 3 - 15, bh + 15, W - W / 6 - 15, W / 6 + bh + 15);
  compassOverlay.small = core::rect<int>(W - 2 * k, H - k, W - k, H);

  attitudeOverlay.on = false;
  compassOverlay.on = false;
  smallOverlays = false;
  pressedOnOverlay = false;
}

void InstrumentOverlays::setInstruments(IPanel* attitude, IPanel* compass) {
  attitudeOverlay.instrument.reset(attitude);
  compassOverlay.instrument.reset(compass);
}

void InstrumentOverlays::removeInstruments() {
  attitudeOverlay.instrument.reset();
  compassOverlay.instrument.reset();
}

void InstrumentOverlays::setAttitudeIndicatorOverlay(bool on, core::rect<int>* rect) {
  requestRedraw();
  attitudeOverlay.on = on;
  if (rect) attitudeOverlay.custom = *rect;
}

void InstrumentOverlays::setCompassOverlay(bool on, core::rect<int>* rect) {
  requestRedraw();
  compassOverlay.on = on;
  if (rect) compassOverlay.custom = *rect;
}

const core::rect<int>& InstrumentOverlays::currentRectangle(const Overlay& overlay) const {
  // The small state wins over the manual's place, and that over the custom rectangle.
  if (smallOverlays) return overlay.small;
  return forms.isManualVisible() ? overlay.manual : overlay.custom;
}

void InstrumentOverlays::render() {
  // The attitude indicator is drawn last, so it covers the compass where they overlap.
  for (Overlay* overlay : {&compassOverlay, &attitudeOverlay}) {
    if (overlay->instrument && overlay->on) overlay->instrument->render(currentRectangle(*overlay));
  }
}

bool InstrumentOverlays::overlayHit(const Overlay& overlay, int x, int y) const {
  return (forms.isManualVisible() || overlay.on) && currentRectangle(overlay).isPointInside(core::vector2d<int>(x, y));
}

bool InstrumentOverlays::routeEvent(const SEvent& event) {
  if (event.EventType != EET_MOUSE_INPUT_EVENT) return true;
  const int x = event.MouseInput.X;
  const int y = event.MouseInput.Y;
  if (!overlayHit(attitudeOverlay, x, y) && !overlayHit(compassOverlay, x, y)) {
    // A mouse event outside both rectangles, even a move, cancels the press, so dragging off and
    // back does not toggle.
    pressedOnOverlay = false;
    return true;
  }
  // The press itself is passed on; only the release that toggles is consumed.
  if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP && pressedOnOverlay) {
    smallOverlays = !smallOverlays;
    pressedOnOverlay = false;
    return false;
  }
  if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) pressedOnOverlay = true;
  return true;
}
