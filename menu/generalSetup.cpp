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
#include "guiUtilities.h"
#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IrrlichtDevice.h>

namespace generalsetup {
namespace {

std::wstring joined(const std::vector<std::wstring>& choices) {
  std::wstring text;
  for (const std::wstring& choice : choices) text += (text.empty() ? L"" : L"\\;") + choice;
  return text;
}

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

std::wstring descriptor(const std::vector<std::string>& fonts, const std::vector<std::wstring>& skinModes,
                        const std::wstring& unitRows) {
  std::vector<std::wstring> fontChoices;
  for (const std::string& font : fonts) fontChoices.push_back(convertUtf8ToWString(font));
  std::vector<std::wstring> offsets;
  for (int offset = -8; offset <= 8; ++offset) offsets.push_back(std::to_wstring(offset));
  return L"terrainDetailLevel,Terrain Detail Level: ,LOW\\;MEDIUM\\;HIGH,ONE_OF;"
         L"blacklist,Irrelevant airspace blacklist: ,,STRING;"
         L"font,Font: ," + joined(fontChoices) + L",ONE_OF;"
         L"drawFPS,Draw Frames/Second,0,BOOLEAN;"
         L"inputColor,Color of input devices,0\\,255\\,0\\,160,COLOR_RGBA;"
         L"fontOffset,Font size (<0 smaller\\, >0 greater than default size): ," + joined(offsets) + L",ONE_OF;"
         L"useColoredButtons,Use colored menu buttons,0,BOOLEAN;"
         L"messagesDisabled,Disable general messages and warnings (not recommended),0,BOOLEAN;"
         L"preLandingReminder,Pre Landing Reminder:,,STRING;"
         L"trafficWarningAlitude,Altitude Difference for Traffic Warning [feet]:,10000,INT;"
         L"enableTrafficWarnings,Enable Traffic Warnings,1,BOOLEAN;"
         L"deriveVerticalSpeedFromPressure,Derive vertical speed from pressure sensor if available,0,BOOLEAN;"
         L"screenMode,Screen Orientation (restart required if changed): ,Auto\\;Landscape\\;Portrait\\;Dynamic,ONE_OF;"
         L"skinMode,Skin Mode / GUI Style: ," + joined(skinModes) + L",ONE_OF;"
         L"trackMode,Track/Bearing Reference: ,True North\\;Magnetic North,ONE_OF;"
         L"iaqSensitivity,Air quality / CO warning sensitivity:,high\\;medium\\;low\\;off,ONE_OF;"
         L"sendUsageStatistics,Send usage statistics to the developers,1,BOOLEAN;" +
         unitRows;
}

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
  context->grabResizeLock();
  IniFile config(path);
  const std::string screenMode = orientationOf(config);
  std::vector<std::wstring> skinModes;
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) skinModes.push_back(Skin::getModeName(mode));
  const std::wstring units = services.units ? services.units->getIniEditorCfg() : L"";
  IniEditor form(context, "", descriptor(fontNames(context), skinModes, units), "GeneralSetup.hti");
  form.edit(&config);
  const bool accepting = messages->isAcceptMessagesEnabled();
  messages->setAcceptMessagesEnabled(false);
  const bool confirmed = services.forms->runIniEditor(form);
  messages->setAcceptMessagesEnabled(accepting);
  if (!confirmed) {
    context->dropResizeLock();
    return false;
  }
  context->yieldAndUpdate();
  showState(device, L"Please wait...");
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
  if (newScreenMode != screenMode)
    new CMBox(device, L"Please restart Vantrel to apply the screen orientation changes.", 0.75f, 0.75f, L"OK", nullptr,
              -1, -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
  context->dropResizeLock();
  return true;
}

}  // namespace generalsetup
