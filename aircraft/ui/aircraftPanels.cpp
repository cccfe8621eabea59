#include "aircraftPanels.h"

#include "AircraftManager.h"
#include "Context.h"
#include "IniFile.h"
#include "PanelManager.h"
#include "aircraftPhrases.h"
#include "guiUtilities.h"

void reloadProfilePanels(Context* context, PanelManager* panels) {
  if (!panels) return;
  panels->unload();
  IniFile config(context->getPath("data/config.ini"));
  panels->loadPanelSettingsFromIni(&config, nullptr, false, true);
}

bool importAircraftProfiles(Context* context, PanelManager* panels, AircraftManager& profiles, const std::string& text,
                            bool merge) {
  if (!profiles.importData(text, merge)) return false;
  showState(context->getIrrlichtDevice(), aircraftPhrase(L"PLEASE_WAIT").c_str());
  reloadProfilePanels(context, panels);
  return true;
}
