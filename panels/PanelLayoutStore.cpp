/*
 * Each change reads data/config.ini into a fresh IniFile, edits that copy in memory, saves it and,
 * when asked to, rebuilds the panels from the same copy. A refused text or a failed save returns
 * false before the sync and the reload, so the panels on screen go on as they were. The settings
 * path first collects the options of the loaded panels, so a later reload does not lose them.
 */
#include "PanelLayoutStore.h"

#include "Context.h"
#include "IPanelPages.h"
#include "IPanelReload.h"
#include "IniFile.h"
#include "PageLayout.h"
#include "diagnostics.h"
#include "iniLastGoodCopy.h"
#include "panelLayoutText.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

PanelLayoutStore::PanelLayoutStore(Context* context, const IPanelPages& pages, IPanelReload& reload,
                                   std::function<void(Context*, int)> storeProfile)
    : context(context), pages(pages), reload(reload), storeProfile(std::move(storeProfile)) {}

std::string PanelLayoutStore::configPath() const { return context->getPath("data/config.ini"); }

std::string PanelLayoutStore::extractPanelConfig() const { return layoutTextOf(IniFile(configPath())); }

bool PanelLayoutStore::setPanelConfig(const std::string& text) {
  const std::string path = configPath();
  IniFile config(path);
  std::string reason;
  if (!importLayoutText(config, text, reason)) {
    diag("Panel layout not imported: %s\n", reason.c_str());
    return false;
  }
  if (!saveKeepingCopy(config, path)) {
    reportError(context->getIrrlichtDevice(), L"Error: the panel layout could not be saved to " +
                                                  convertUtf8ToWString(path) + L"; it was not imported.");
    return false;
  }
  syncMaybe();
  // The load expects a manager without panels: unload deletes the old ones and drops the menu, and
  // the load then makes new ones from the saved copy, starting on page 0.
  reload.unload();
  reload.loadPanelSettingsFromIni(&config, nullptr, false, true);
  return true;
}

bool PanelLayoutStore::applyToConfiguration(const std::vector<std::pair<std::string, std::string>>& conditions,
                                            const std::function<void(IniFile*, const std::string&)>& apply,
                                            bool reloadPanels) {
  const std::string path = configPath();
  IniFile config(path);
  // Placements of all pages write their options, not just those of the current one, and before the
  // matching below, so the conditions see current values. A panel loaded from section 3 writes to
  // "P3".
  for (const PageLayout::Placement& placement : pages.getLayout().getPlacements()) {
    placement.panel->applyCurrentConfiguration(&config, "P" + std::to_string(placement.section));
  }
  // The names are collected first, so that apply may change the file's sections without disturbing
  // the loop over them.
  std::vector<std::string> matching;
  for (const auto& [name, section] : config.getSections()) {
    if (sectionMatches(section, conditions)) matching.push_back(name);
  }
  for (const std::string& name : matching) apply(&config, name);
  if (!saveKeepingCopy(config, path)) {
    reportError(context->getIrrlichtDevice(), L"Error: the settings could not be saved to " +
                                                  convertUtf8ToWString(path) +
                                                  L". The changes are not stored: try again, or cancel them.");
    return false;
  }
  syncMaybe();
  // Unlike the plain unload and load of setPanelConfig, this keeps the current page where it still
  // exists.
  if (reloadPanels) reload.OnScreenChanged(&config);
  return true;
}

void PanelLayoutStore::setProfilePreference(IPanel::OptimizedSettings profile) {
  if (storeProfile) storeProfile(context, profile);
}

// With an apply that does nothing, it makes no difference which sections match: the call just
// stores the loaded panels' options and leaves the panels in place.
bool PanelLayoutStore::applyToConfiguration() {
  return applyToConfiguration({}, [](IniFile*, const std::string&) {}, false);
}
