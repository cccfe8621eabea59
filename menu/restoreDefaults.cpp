#include "restoreDefaults.h"

#include "Context.h"
#include "HWInputManager.h"
#include "IContextManagers.h"
#include "IniFile.h"
#include "PanelManager.h"
#include "SystemManager.h"
#include "guiUtilities.h"
#include "reportError.h"

std::function<void(int flags)> restoreDefaultsCallback(Context* context, std::function<void()> restoreAircraft) {
  return [context, restoreAircraft = std::move(restoreAircraft)](int flags) {
    const bool aircraft = (flags & 1) != 0;
    const bool standard = (flags & 2) != 0;
    if (!aircraft && !standard) return;
    if (aircraft && restoreAircraft) restoreAircraft();
    if (standard) {
      showState(context->getIrrlichtDevice(), L"Please wait...");
      if (context->systemManager && !context->systemManager->writeStandardConfig())
        reportError(context->getIrrlichtDevice(), L"Error: the standard configuration could not be written.");
      if (context->hwInputManager) context->hwInputManager->restoreDefaultConfig();
    }
    IniFile config(context->getPath("data/config.ini"));
    if (standard) {
      if (context->managers) context->managers->reloadAllSettings(&config, true);
      return;
    }
    if (!context->panelManager) return;
    context->panelManager->unload();
    context->panelManager->loadPanelSettingsFromIni(&config, nullptr, false, true);
  };
}
