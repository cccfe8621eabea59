/*
 * Loads and saves the pilot's profile, style and remember flag as keys of the nameless ini
 * section, and maps profile and style numbers to names and preview pictures. Both writers load the
 * file, replace their keys, save, and sync only when the save succeeded. The numbers are stored as
 * they come; range checks happen at lookup and in Stored::isValid.
 */
#include "preferences.h"

#include "Context.h"
#include "IniFile.h"
#include "PreferenceDialog.h"
#include "iniSection.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IrrlichtDevice.h>

namespace preferences {
namespace {

int number(const IniFile& file, const char* key, int absent) { return getFromIniSection(file, "", key, absent); }

}  // namespace

Stored read(const std::string& path) {
  const IniFile file(path);
  Stored stored;
  // A missing key reads as 5 here and as 3 for the style, both just past their ranges, so isValid
  // rejects a file that lacks either.
  stored.profile = number(file, "settings", noProfile);
  stored.style = number(file, "style", noStyle);
  stored.remember = number(file, "remember", 0) != 0;
  return stored;
}

bool write(const std::string& path, const Stored& stored) {
  IniFile file(path);
  file.set("", "settings", std::to_string(stored.profile));
  file.set("", "style", std::to_string(stored.style));
  file.set("", "remember", stored.remember ? "1" : "0");
  if (!file.save(path)) return false;
  syncMaybe();
  return true;
}

const char* profileName(int profile) {
  static const char* const names[profileCount] = {"Custom", "UL/Glider", "VFR", "IFR", "IFR high"};
  return profile >= 0 && profile < profileCount ? names[profile] : "";
}

std::string previewFile(int style, int profile) {
  static const char* const previews[styleCount][profileCount] = {
      {"screen3.png", "screen5.png", "screen6.png", "screen7.png", "screen7.png"},
      {"screen8.png", "screen9.png", "screen10.png", "screen11.png", "screen11.png"},
      {"screen12.png", "screen13.png", "screen14.png", "screen15.png", "screen15.png"},
  };
  // Both indices must pass before the table is touched. Style 1 with profile 2 gives screen10.png;
  // profiles 3 and 4 share a picture in each style.
  if (style < 0 || style >= styleCount || profile < 0 || profile >= profileCount) return "";
  return previews[style][profile];
}

void startPreferenceDialog(Context* context, const MenuServices& services, bool mayApplyStored, bool applyStoredNow,
                           const ProfileNoted& noteProfile) {
  PreferenceDialog(context, services, mayApplyStored, applyStoredNow, noteProfile).run();
}

void setProfilePreference(Context* context, int profile) {
  const std::string path = context->getPath("data/preferences.ini");
  IniFile file(path);
  // Only the profile key is set; the style and remember keys are left alone.
  file.set("", "settings", std::to_string(profile));
  context->getIrrlichtDevice()->run();
  if (!file.save(path)) {
    reportError(context->getIrrlichtDevice(),
                L"Error: the preferences could not be saved to " + convertUtf8ToWString(path) + L".");
    return;
  }
  syncMaybe();
}

}  // namespace preferences
