/*
 * Reads the background option from an ini section and hands it to the panels it creates or
 * previews. The setup form works on the ini file; the stored option changes only in
 * loadSetupFromIni.
 */
#include "BatteryPanelFactory.h"

#include "BatteryPanel.h"
#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "iniSection.h"
#include "PanelServices.h"

void BatteryPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  fillBackground = getFromIniSection(*ini, section, "fillBackground", false);
}

std::wstring BatteryPanelFactory::settingsForm() {
  return L"fillBackground,Fill background color,0,BOOLEAN;";
}

bool BatteryPanelFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  IniEditor editor(context, section, settingsForm(), nullptr);
  editor.edit(ini);
  const bool confirmed = services->forms->runIniEditor(editor);
  if (confirmed) ini->set(section, "SensorCount", "0");
  return confirmed;
}

IPanel* BatteryPanelFactory::Create() {
  // The panel keeps a pointer back to this factory.
  auto* panel = new BatteryPanel(context, services, fillBackground);
  panel->factory = this;
  return panel;
}

void BatteryPanelFactory::renderPreview(irr::core::rect<int> rect) {
  // A temporary panel draws once and is destroyed at the end of the statement.
  BatteryPanel(context, services, fillBackground).render(rect);
}
