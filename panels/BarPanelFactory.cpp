/*
 * Reads the labels and the key from a panel's section and hands them to new panels and to the
 * preview. The preview needs no sensor, as it draws made-up values.
 */
#include "BarPanelFactory.h"

#include "BarPanel.h"
#include "Context.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "RPCSensorAPI.h"
#include "iniSection.h"

void BarPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  labels = barLabelsOf(getFromIniSection(ini->getSection(section), "label", std::string()));
  key = getFromIniSection(ini->getSection(section), "key", std::string());
}

bool BarPanelFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  return services->forms->runIniSetup(
      ini, section, L"label,Comma separated labels:,,STRING;key,Key for values in rpc structure:,,STRING;");
}

IPanel* BarPanelFactory::Create() {
  // The panel copies the labels and the key, so loading another section later does not change
  // panels already made.
  auto* panel = new BarPanel(context, services, labels, key);
  panel->factory = this;
  return panel;
}

void BarPanelFactory::renderPreview(irr::core::rect<int> rect) {
  RPCSensorAPI::GenericValues sample;
  RPCSensorAPI::ValueWithFill full;
  full.fill = 1.0f;
  full.value = "100%";
  full.warningLevel = 0;
  // One full bar per label, stored under the same key that is looked up when drawing, so the
  // preview works for whatever key is set.
  sample.multiValues[key].assign(labels.size(), full);
  drawBarDisplay(context, rect, labels, key, sample);
}
