/*
 * Reads the scale's exponent and number step from an ini section, hands them to new speed
 * indicators together with the current profile's V-speeds, and draws a still picture as the
 * preview. The form in setup works on the same two keys that loadSetupFromIni reads. Create passes
 * on the values of the last load, so a changed section has to be loaded before it affects a new
 * panel.
 */
#include "SpeedIndicatorFactory.h"

#include "Context.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "SpeedIndicator.h"
#include "mathUtils.h"
#include "panelOptions.h"
#include "panelSupport.h"

namespace {

// An exponent beyond these makes a scale of one crowded end.
constexpr double LOWEST_FALL_OFF = 0.1;
constexpr double HIGHEST_FALL_OFF = 10.0;

}  // namespace

SpeedIndicatorFactory::SpeedIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight)
    : context(context),
      services(services),
      flight(flight),
      previewTexture(lazyPanelTexture(context, "media/speed_preview.png")),
      alphaTexture(lazyPanelTexture(context, "media/gauge_back_alpha.png")) {}

void SpeedIndicatorFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  // A missing exponent would read 0, which puts every speed at the scale's end: the form's 1 is
  // taken instead.
  speedFallOff = panelOption(*ini, section, "speedFallOff", 1.0, LOWEST_FALL_OFF, HIGHEST_FALL_OFF);
  // 0, also for a missing key, stands for the standard step.
  deltaDesc = static_cast<int>(panelOption(*ini, section, "deltaDesc", 0, 0, 1000));
}

bool SpeedIndicatorFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  return services->forms->runIniSetup(
      ini, section,
      L"speedFallOff,Dash density at low speeds: ,1.0,DOUBLE;deltaDesc,Difference between descriptions: ,20,INT;");
}

// Without a manager or an aircraft, speedScaleOfProfile gets null, not the zeroed VSpeeds. The
// speeds are a local copy, so their address is good only during this call.
IPanel* SpeedIndicatorFactory::Create() {
  IAircraftManager* profiles = services->aircraft;
  IAircraft* aircraft = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr;
  const VSpeeds speeds = aircraft ? aircraft->getVSpeeds() : VSpeeds();
  auto* panel = new SpeedIndicator(context, services, flight, speedScaleOfProfile(aircraft ? &speeds : nullptr),
                                   speedFallOff, deltaDesc);
  panel->factory = this;
  return panel;
}

// The picture does not depend on the options. Outside the modern dark skin the second texture goes
// over the first, so the order of the two draws matters.
void SpeedIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  const irr::core::rect<int> square = makeQuadratic(rect);
  drawPreviewPicture(context, previewTexture.get(), square);
  if (skinModeOf(context) != Skin::MODERN_DARK) drawPreviewPicture(context, alphaTexture.get(), square);
}
