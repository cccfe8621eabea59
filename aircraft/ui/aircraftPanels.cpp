/*
 * Unloads the panels and loads them again from data/config.ini, on request or after a successful
 * import of profiles; a refused import returns before the wait message and the reload.
 */
#include "aircraftPanels.h"

#include "AircraftManager.h"
#include "Context.h"
#include "IPanelReload.h"
#include "IniFile.h"
#include "aircraftPhrases.h"
#include "guiUtilities.h"

void reloadProfilePanels(Context* context, IPanelReload* pages) {
  // Without panels an import still returns true; only the reload is skipped.
  if (!pages) return;
  pages->unload();
  IniFile config(context->getPath("data/config.ini"));
  pages->loadPanelSettingsFromIni(&config, nullptr, false, true);
}

bool importAircraftProfiles(Context* context, IPanelReload* pages, AircraftManager& profiles, const std::string& text,
                            bool merge) {
  if (!profiles.importData(text, merge)) return false;
  showState(context->getIrrlichtDevice(), aircraftPhrase(L"PLEASE_WAIT").c_str());
  reloadProfilePanels(context, pages);
  return true;
}
