/*
 * Holds the options read last for an engine gauge and makes gauges from them. loadSetupFromIni()
 * comes first, for without it Create() and renderPreview() use the default settings; setup() only
 * runs the form over the section and leaves the settings held here as they are.
 */
#include "EngineIndicatorFactory.h"

#include "AircraftManager.h"
#include "Context.h"
#include "IModalForms.h"

void EngineIndicatorFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  settings.load(*ini, section, services.profiles ? services.profiles->getCurrentAircraft() : nullptr);
}

std::wstring EngineIndicatorFactory::settingsForm() {
  return EngineIndicatorSettings::descriptor(services.profiles ? services.profiles->getCurrentAircraft() : nullptr);
}

bool EngineIndicatorFactory::setup(IniFile* ini, std::string section) {
  if (!services.forms) return false;
  return services.forms->runIniSetup(ini, section, settingsForm());
}

IPanel* EngineIndicatorFactory::Create() {
  auto* panel = new EngineIndicator(context, services, settings);
  panel->factory = this;
  return panel;
}

void EngineIndicatorFactory::renderPreview(irr::core::rect<int> rect) { EngineIndicator(context, services, settings).render(rect); }
