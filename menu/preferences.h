#ifndef VANTREL_PREFERENCES_H
#define VANTREL_PREFERENCES_H

#include <functional>
#include <string>

class Context;
struct MenuServices;

// The flying profile (IPanel::OptimizedSettings, 0 to 4) and the 2D chart style (0 to 2) the pilot
// chose, kept in data/preferences.ini ("settings", "style", "remember"), and the preference dialog
// that asks for them.
namespace preferences {

constexpr int profileCount = 5;
constexpr int styleCount = 3;
// What a file without the keys reads as.
constexpr int noProfile = 5;
constexpr int noStyle = 3;

struct Stored {
  int profile = noProfile;
  int style = noStyle;
  bool remember = false;
  bool isValid() const { return profile >= 0 && profile < profileCount && style >= 0 && style < styleCount; }
};

Stored read(const std::string& path);
// False when the file could not be written.
bool write(const std::string& path, const Stored& stored);

// "Custom", "UL/Glider", "VFR", "IFR", "IFR high"; empty out of range.
const char* profileName(int profile);
// The preview picture under media/ of the style and profile; empty out of range.
std::string previewFile(int style, int profile);

// Told the name of the profile (profileName) whenever the pilot's ticks make a whole choice, for
// the usage statistics.
using ProfileNoted = std::function<void(const std::string& profile)>;

// Builds the dialog and runs it until it is confirmed or the device stops. With mayApplyStored the
// stored answers are applied without a dialog when they are valid and remember is set or
// applyStoredNow is true. A choice goes to the services' setChartStyle and panels.
void startPreferenceDialog(Context* context, const MenuServices& services, bool mayApplyStored, bool applyStoredNow,
                           const ProfileNoted& noteProfile = nullptr);

// Records the profile without a dialog (the maps do when the pilot sets their options by hand).
void setProfilePreference(Context* context, int profile);

}  // namespace preferences

#endif
