/*
 * Supplies the default makers of the two overlay instruments. Each maker creates its instrument
 * from the context, services and flight data it is given, then colours it from the current GUI
 * skin. The constructor stores both makers in the struct's function members, where a caller may
 * replace them.
 */
#include "PanelManagerServices.h"

#include "AttitudeIndicator.h"
#include "Compass.h"
#include "Context.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IrrlichtDevice.h>

namespace {

irr::video::SColor skinColour(Context* context, irr::gui::EGUI_DEFAULT_COLOR which) {
  return context->getIrrlichtDevice()->getGUIEnvironment()->getSkin()->getColor(which);
}

// The overlays stand out from the page: the skin's highlight behind them, a frame in its text colour.
IPanel* makeAttitudeOverlay(Context* context, const PanelServices* services, const FlightData* flight) {
  auto* instrument = new AttitudeIndicator(context, services, flight);
  irr::video::SColor frame = skinColour(context, irr::gui::EGDC_BUTTON_TEXT);
  instrument->setStyle(skinColour(context, irr::gui::EGDC_3D_HIGH_LIGHT), &frame);
  return instrument;
}

IPanel* makeCompassOverlay(Context* context, const PanelServices* services, const FlightData* flight) {
  auto* instrument = new Compass(context, services, flight);
  irr::video::SColor background = skinColour(context, irr::gui::EGDC_3D_HIGH_LIGHT);
  irr::video::SColor frame = skinColour(context, irr::gui::EGDC_BUTTON_TEXT);
  instrument->setStyle(&background, &frame);
  return instrument;
}

}  // namespace

// The :: picks the free functions above; without it the names would mean the members being
// initialised.
PanelManagerServices::PanelManagerServices()
    : makeAttitudeOverlay(::makeAttitudeOverlay),
      makeCompassOverlay(::makeCompassOverlay) {}
