/*
 * Stamps each panel from makePanel() with this factory, so a derived factory must not return null
 * there.
 */
#include "APanelFactoryWithoutOptions.h"

#include "IPanel.h"
#include "panelSupport.h"

bool APanelFactoryWithoutOptions::setup(IniFile* ini, std::string section) {
  writeSetupWithoutOptions(ini, section);
  return true;
}

IPanel* APanelFactoryWithoutOptions::Create() {
  IPanel* panel = makePanel();
  panel->factory = this;
  return panel;
}
