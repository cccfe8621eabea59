/*
 * Carries the options of an ini section into new panels: loading fills the colour, unit and
 * averaging fields, and Create() passes their current values to the panel it builds. Running the
 * options form leaves these fields untouched, so a confirmed change reaches a new panel only after
 * loadSetupFromIni() has read the section again.
 */
#include "GliderPanelFactory.h"

#include "Context.h"
#include "GliderPanel.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "iniSection.h"
#include "PanelServices.h"
#include "panelSupport.h"

#include <utility>

GliderPanelFactory::GliderPanelFactory(Context* context, const PanelServices* services, const FlightData* flight,
                                       std::function<IChart*()> chart)
    : context(context),
      services(services),
      flight(flight),
      chart(std::move(chart)),
      preview(lazyPanelTexture(context, "media/glider_preview.png")) {}

void GliderPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  colour1 = readOpaqueColour(ini, section, "color1");
  colour2 = readOpaqueColour(ini, section, "color2");
  const std::string& unitText = ini->get(section, "units");
  if (unitText == "NM|feet|feet/min") units = glidefigures::IMPERIAL;
  if (unitText == "km|m|m/s") units = glidefigures::METRIC;
  averageTimeSpan = getFromIniSection(*ini, section, "averageTimeSpan", 0);
}

std::wstring GliderPanelFactory::settingsForm() {
  // A backslash keeps a comma or semicolon inside its field. The unit choices must stay equal to
  // the texts loadSetupFromIni() compares.
  return L"color1,Choose first color,0\\,0\\,0,COLOR_RGB;"
         L"color2,Choose second color,255\\,255\\,255,COLOR_RGB;"
         L"units,Units: ,NM|feet|feet/min\\;km|m|m/s,ONE_OF;"
         L"averageTimeSpan,Time span for average calculation (ms): ,60000,INT;";
}

bool GliderPanelFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  IniEditor editor(context, section, settingsForm(), nullptr);
  editor.edit(ini);
  return services->forms->runIniEditor(editor);
}

IPanel* GliderPanelFactory::Create() {
  auto* panel = new GliderPanel(context, services, flight, chart, colour1, colour2, units, averageTimeSpan);
  // IPanel::renderPreview() draws through this pointer and draws nothing while it is null; the
  // factory must outlive the panel.
  panel->factory = this;
  return panel;
}

void GliderPanelFactory::renderPreview(irr::core::rect<int> rect) { drawPreviewPicture(context, preview.get(), rect); }
