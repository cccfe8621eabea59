#include "EngineIndicatorFactory.h"

#include "AircraftManager.h"
#include "Context.h"
#include "EngineIndicator.h"
#include "PanelManager.h"

void EngineIndicatorFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  settings.load(*ini, section, profiles ? profiles->getCurrentAircraft() : nullptr);
}

bool EngineIndicatorFactory::setup(IniFile* ini, std::string section) {
  if (!context->panelManager) return false;
  return context->panelManager->runIniSetup(
      ini, section, EngineIndicatorSettings::descriptor(profiles ? profiles->getCurrentAircraft() : nullptr));
}

IPanel* EngineIndicatorFactory::Create() {
  auto* panel = new EngineIndicator(context, profiles, settings);
  panel->factory = this;
  return panel;
}

void EngineIndicatorFactory::renderPreview(irr::core::rect<int> rect) { EngineIndicator(context, profiles, settings).render(rect); }
