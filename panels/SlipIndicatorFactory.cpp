/*
 * Holds the slip indicator's options and makes panels from them. The setup form works on an ini
 * section, and loadSetupFromIni then has to read that section before Create can use the new
 * choice.
 */
#include "SlipIndicatorFactory.h"

#include "Context.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "SlipIndicator.h"
#include "instrumentScales.h"
#include "iniSection.h"
#include "panelSupport.h"

SlipIndicatorFactory::SlipIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight)
    : context(context),
      services(services),
      flight(flight),
      previewTexture(lazyPanelTexture(context, "media/slip_preview.png")) {}

void SlipIndicatorFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  textColor = readColour(ini, section, "Color");
  drawText = getFromIniSection(*ini, section, "drawText", false);
  backgroundColor = readColour(ini, section, "pfdColor");
}

bool SlipIndicatorFactory::setup(IniFile* ini, std::string section) {
  // Without a forms service no form can be shown, and the setup reports false.
  if (!services->forms) return false;
  // Colours are written here as red, green, blue, alpha, while SColor takes alpha first:
  // 128,128,128,64 is the header's (64, 128, 128, 128). The commas inside a colour are escaped
  // because plain ones part the fields.
  return services->forms->runIniSetup(ini, section,
                                       L"Color,Select Textcolor,255\\,255\\,255\\,255,COLOR_RGBA;"
                                       L"drawText,Draw TurnRate,1,BOOLEAN;"
                                       L"pfdColor,Select Backgroundcolor,128\\,128\\,128\\,64,COLOR_RGBA;");
}

IPanel* SlipIndicatorFactory::Create() {
  // The panel copies the options, so a section loaded later changes only panels made after it.
  auto* panel = new SlipIndicator(context, services, flight, drawText, textColor, backgroundColor);
  panel->factory = this;
  return panel;
}

void SlipIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  const SlipArea area = slipArea(rect.getWidth(), rect.getHeight(), SLIP_PREVIEW_ASPECT);
  const irr::core::vector2d<int> corner = rect.UpperLeftCorner + irr::core::vector2d<int>(area.mh, area.mv);
  drawPreviewPicture(context, previewTexture.get(), irr::core::rect<int>(corner, irr::core::dimension2d<int>(area.width, area.height)));
}
