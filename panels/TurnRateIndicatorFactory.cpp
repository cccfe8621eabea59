/*
 * Builds turn coordinators with or without the written rate, as the ini section says. setup
 * changes the section and loadSetupFromIni reads it back into the member that Create uses, so a
 * load has to come between the two.
 */
#include "TurnRateIndicatorFactory.h"

#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "IModalForms.h"
#include "PanelServices.h"
#include "TurnRateIndicator.h"
#include "iniSection.h"

void TurnRateIndicatorFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  drawText = getFromIniSection(*ini, section, "DrawText?", false);
}

bool TurnRateIndicatorFactory::setup(IniFile* ini, std::string section) {
  if (!services->forms) return false;
  IniEditor editor(context, section, L"DrawText?,Draw turnrate text,1,BOOLEAN;", nullptr);
  editor.edit(ini);
  const bool confirmed = services->forms->runIniEditor(editor);
  if (!confirmed) return false;
  // Reached only after confirmation, so a cancelled form leaves the sensor keys as they were.
  ini->set(section, "SensorCount", "2");
  ini->set(section, "Sensor0", "-1");
  ini->set(section, "Sensor1", "-1");
  return true;
}

IPanel* TurnRateIndicatorFactory::Create() {
  auto* panel = new TurnRateIndicator(context, services, flight, drawText);
  panel->factory = this;
  return panel;
}

// The instrument is a temporary that lives for this one draw; no factory is set on it.
void TurnRateIndicatorFactory::renderPreview(irr::core::rect<int> rect) { TurnRateIndicator(context, services, flight, false).render(rect); }
