/*
 * Builds the text that describes the general settings form, one semicolon-terminated row per
 * setting: key, label, default or choices, type. Font names are converted from UTF-8, and the
 * choice lists are joined and spliced into the fixed rows.
 */
#include "generalSettingsForm.h"

#include "utf8.h"

namespace {

// Puts an escaped semicolon between choices, so {"A", "B"} becomes A\;B and an empty list gives an
// empty field. Choices go in as they stand, without escaping.
std::wstring joined(const std::vector<std::wstring>& choices) {
  std::wstring text;
  for (const std::wstring& choice : choices) text += (text.empty() ? L"" : L"\\;") + choice;
  return text;
}

}  // namespace

std::wstring generalSettingsForm(const std::vector<std::string>& fonts, const std::vector<std::wstring>& skinModes,
                                 const std::wstring& unitRows) {
  std::vector<std::wstring> fontChoices;
  for (const std::string& font : fonts) fontChoices.push_back(convertUtf8ToWString(font));
  std::vector<std::wstring> offsets;
  // Both ends are included, which gives the 17 choices from -8 to 8.
  for (int offset = -8; offset <= 8; ++offset) offsets.push_back(std::to_wstring(offset));
  // A backslash marks a comma or semicolon that belongs to a value: 0\,255\,0\,160 is one colour,
  // not four fields. Each fixed row ends in a plain semicolon, so unitRows can follow directly, or
  // be empty.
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
