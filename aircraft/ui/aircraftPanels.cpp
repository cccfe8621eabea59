#include "aircraftPanels.h"

#include "AircraftManager.h"
#include "Context.h"
#include "IPageControl.h"
#include "IniFile.h"
#include "aircraftPhrases.h"
#include "guiUtilities.h"

void reloadProfilePanels(Context* context, IPageControl* pages) {
  if (!pages) return;
  pages->unload();
  IniFile config(context->getPath("data/config.ini"));
  pages->loadPanelSettingsFromIni(&config, nullptr, false, true);
}

bool importAircraftProfiles(Context* context, IPageControl* pages, AircraftManager& profiles, const std::string& text,
                            bool merge) {
  if (!profiles.importData(text, merge)) return false;
  showState(context->getIrrlichtDevice(), aircraftPhrase(L"PLEASE_WAIT").c_str());
  reloadProfilePanels(context, pages);
  return true;
}
