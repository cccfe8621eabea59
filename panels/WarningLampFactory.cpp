/*
 * Reads a lamp's kind and two flags from an ini section, builds lamps from them and draws a
 * preview in the good state. The factory's own textures serve the preview; a created lamp loads
 * its images itself. loadSetupFromIni picks the preview textures for the skin mode at that moment,
 * so a changed section shows in the preview after the next load.
 */
#include "WarningLampFactory.h"

#include "Context.h"
#include "Drawer2D.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "PanelServices.h"
#include "panelSupport.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// In the order of WarningLamp::WarningType, because the index found here is cast to that enum:
// "COURSE" is at 2, which is COURSE. A new kind needs its place in both and a higher loop limit in
// loadSetupFromIni.
const char* const lampTypeNames[] = {"DEFAULTSENSORS", "ALTITUDE", "COURSE", "SPEED"};

}  // namespace

WarningLampFactory::WarningLampFactory(Context* context, const PanelServices* services, const FlightData* flight)
    : context(context),
      services(services),
      flight(flight),
      frameTexture(lazyPanelTexture(context, "media/lamp.png")),
      lampTexture(lazyPanelTexture(context, "media/lamp_bg.png")) {}

// An unknown or missing name keeps the earlier kind and textures, but the two flags are replaced
// in any case.
void WarningLampFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  const std::string name = getFromIniSection(ini->getSection(section), "Type", std::string());
  fillBackground = getFromIniSection(*ini, section, "fillBackground", false);
  useCircle = getFromIniSection(*ini, section, "useCircle", false);
  for (int t = 0; t < 4; ++t) {
    if (name != lampTypeNames[t]) continue;
    type = static_cast<WarningLamp::WarningType>(t);
    const LampImages images = lampImagesOf(type, skinModeOf(context) == Skin::MODERN_DARK, useCircle);
    lampTexture = lazyPanelTexture(context, images.lamp);
    // A kind without a frame keeps the earlier frame texture, which renderPreview then does not
    // draw.
    if (images.frame) frameTexture = lazyPanelTexture(context, images.frame);
  }
}

// The escaped semicolons separate the choices within the first option; the plain ones end an
// option.
std::wstring WarningLampFactory::settingsForm() {
  return L"Type,WarningLamp Type: ,DEFAULTSENSORS\\;ALTITUDE\\;COURSE\\;SPEED,ONE_OF;"
         L"fillBackground,Fill background color,0,BOOLEAN;"
         L"useCircle,Use circle for sensor warnings,0,BOOLEAN;";
}

bool WarningLampFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  return services->forms->runIniSetup(ini, section, settingsForm());
}

IPanel* WarningLampFactory::Create() {
  auto* panel = new WarningLamp(context, services, flight, type, fillBackground, useCircle);
  panel->factory = this;
  return panel;
}

void WarningLampFactory::renderPreview(irr::core::rect<int> rect) {
  Drawer2D* drawer = context->getDrawer();
  const bool modernDark = skinModeOf(context) == Skin::MODERN_DARK;
  if (fillBackground && modernDark && context->skin)
    context->getIrrlichtDevice()->getVideoDriver()->draw2DRectangle(context->skin->getBackgroundColor(), rect);
  if (!drawer) return;
  const irr::core::rect<int> square = makeQuadratic(rect);
  drawer->setColor(lampLevelColour(0));
  drawPreviewPicture(context, lampTexture.get(), square);
  // Back to white, so the green of level 0 tints neither the frame nor what is drawn later.
  drawer->setColor(irr::video::SColor(255, 255, 255, 255));
  if (type == WarningLamp::DEFAULTSENSORS && !modernDark) drawPreviewPicture(context, frameTexture.get(), square);
}
