/*
 * Runs the general settings form on a copy of the configuration in memory and puts the result into
 * effect. The order is edit, save, then apply: a cancelled form or a failed save leaves before any
 * setting reaches the running program. The resize lock is held from before the file is read until
 * the end.
 */
#include "generalSetup.h"

#include "CMBox.h"
#include "Context.h"
#include "IContextManagers.h"
#include "IModalForms.h"
#include "IPanelMessages.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "MenuServices.h"
#include "Skin.h"
#include "SystemManager.h"
#include "UnitConverter.h"
#include "assetFiles.h"
#include "generalSettingsForm.h"
#include "guiUtilities.h"
#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IrrlichtDevice.h>

namespace generalsetup {
namespace {

// The section names of the font list are the choices; the unnamed section for keys outside any
// heading is left out.
std::vector<std::string> fontNames(Context* context) {
  IniFile fonts;
  readIniWithAssetSupport(context->getIrrlichtDevice()->getFileSystem(), context->getPath("media/sdff/fonts.ini"),
                          fonts);
  std::vector<std::string> names;
  for (const auto& [name, keys] : fonts.getSections()) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// A configuration without the key has the first choice.
std::string orientationOf(const IniFile& config) {
  const std::string& stored = config.get("", "screenMode");
  return stored.empty() ? "Auto" : stored;
}

}  // namespace

// Anything unknown, like "Auto" itself, gives the automatic mode.
int screenModePreference(const std::string& choice) {
  if (choice == "Landscape") return SystemManager::SCREEN_MODE_LANDSCAPE;
  if (choice == "Portrait") return SystemManager::SCREEN_MODE_PORTRAIT;
  if (choice == "Dynamic") return SystemManager::SCREEN_MODE_DYNAMIC;
  return SystemManager::SCREEN_MODE_AUTO;
}

bool run(Context* context, const MenuServices& services) {
  IPanelMessages* messages = services.messages;
  if (!messages || !services.forms) return false;
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  const std::string path = context->getPath("data/config.ini");
  // From here on each way out has to drop the lock again; the check above returns before it is
  // taken.
  context->grabResizeLock();
  IniFile config(path);
  const std::string screenMode = orientationOf(config);
  std::vector<std::wstring> skinModes;
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) skinModes.push_back(Skin::getModeName(mode));
  const std::wstring units = services.units ? services.units->getIniEditorCfg() : L"";
  IniEditor form(context, "", generalSettingsForm(fontNames(context), skinModes, units), "GeneralSetup.hti");
  form.edit(&config);
  // The former state is remembered and put back, so messages that were already off stay off after
  // the form.
  const bool accepting = messages->isAcceptMessagesEnabled();
  messages->setAcceptMessagesEnabled(false);
  const bool confirmed = services.forms->runIniEditor(form);
  messages->setAcceptMessagesEnabled(accepting);
  if (!confirmed) {
    context->dropResizeLock();
    return false;
  }
  showState(device, L"Please wait...");
  // Saving comes before applying, so that the running settings do not differ from the file if the
  // write fails.
  if (!saveKeepingCopy(config, path)) {
    reportError(device, L"Error: the general settings could not be saved to " + convertUtf8ToWString(path) +
                            L". Nothing was changed.");
    context->dropResizeLock();
    return false;
  }
  const std::string newScreenMode = orientationOf(config);
  if (services.system)
    services.system->setScreenModePreference(
        static_cast<SystemManager::ScreenModePreference>(screenModePreference(newScreenMode)));
  syncMaybe();
  if (context->managers) context->managers->reloadAllSettings(&config, false);
  // Both values come from orientationOf, so a missing key that the form fills with "Auto" is no
  // change and asks for no restart.
  if (newScreenMode != screenMode)
    new CMBox(device, L"Please restart Vantrel to apply the screen orientation changes.", 0.75f, 0.75f, L"OK", nullptr,
              -1, -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
  context->dropResizeLock();
  return true;
}

}  // namespace generalsetup
