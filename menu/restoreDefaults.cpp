/*
 * Builds a callback that restores the aircraft profiles, the standard configuration or both, as
 * the bits of its flags say, and then reloads settings from data/config.ini.
 */
#include "restoreDefaults.h"

#include "Context.h"
#include "HWInputManager.h"
#include "IContextManagers.h"
#include "IPanelReload.h"
#include "IniFile.h"
#include "MenuServices.h"
#include "SystemManager.h"
#include "guiUtilities.h"
#include "reportError.h"

std::function<void(int flags)> restoreDefaultsCallback(Context* context, const MenuServices& services) {
  // The members are copied into the closure; capturing services itself would leave a reference
  // that can dangle.
  return [context, restoreAircraft = services.restoreDefaultAircraft, system = services.system,
          hardwareInput = services.hardwareInput, reload = services.reload](int flags) {
    const bool aircraft = (flags & 1) != 0;
    const bool standard = (flags & 2) != 0;
    if (!aircraft && !standard) return;
    if (aircraft && restoreAircraft) restoreAircraft();
    if (standard) {
      showState(context->getIrrlichtDevice(), L"Please wait...");
      if (system && !system->writeStandardConfig())
        reportError(context->getIrrlichtDevice(), L"Error: the standard configuration could not be written.");
      if (hardwareInput) hardwareInput->restoreDefaultConfig();
    }
    // Opened after the restore steps, so that the reload sees what they wrote.
    IniFile config(context->getPath("data/config.ini"));
    // Flags 2 and 3 reload everything here; flag 1 alone reloads just the panels.
    if (standard) {
      if (context->managers) context->managers->reloadAllSettings(&config, true);
      return;
    }
    if (!reload) return;
    reload->unload();
    reload->loadPanelSettingsFromIni(&config, nullptr, false, true);
  };
}
