#include "CMBox.h"
#include "MenuScreen.h"
#include "SystemManager.h"
#include "generalSettingsForm.h"
#include "generalSetup.h"
#include "panels/ScriptedSteps.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

namespace {

TEST(GeneralSetup, DescriptorRowsAndOrientationChoices) {
  const std::wstring d = generalSettingsForm({"Heebo Medium", "Roboto"}, {L"Dark", L"Light", L"Modern Dark"}, L"units;");
  EXPECT_EQ(d.rfind(L"terrainDetailLevel,Terrain Detail Level: ,LOW\\;MEDIUM\\;HIGH,ONE_OF;", 0), 0u);
  for (const wchar_t* row :
       {L"font,Font: ,Heebo Medium\\;Roboto,ONE_OF;", L"inputColor,Color of input devices,0\\,255\\,0\\,160,COLOR_RGBA;",
        L"fontOffset,Font size (<0 smaller\\, >0 greater than default size): ,-8\\;-7\\;-6\\;-5\\;-4\\;-3\\;-2\\;-1\\;0\\;1\\;2\\;3\\;4\\;5\\;6\\;7\\;8,ONE_OF;",
        L"trafficWarningAlitude,Altitude Difference for Traffic Warning [feet]:,10000,INT;",
        L"skinMode,Skin Mode / GUI Style: ,Dark\\;Light\\;Modern Dark,ONE_OF;"})
    EXPECT_NE(d.find(row), std::wstring::npos) << row;
  EXPECT_EQ(d.substr(d.size() - 6), L"units;");

  const std::pair<const char*, int> choices[] = {{"Auto", 0}, {"Landscape", 1}, {"Portrait", 2}, {"Dynamic", 3}, {"", 0}, {"x", 0}};
  for (const auto& [choice, preference] : choices) EXPECT_EQ(generalsetup::screenModePreference(choice), preference) << choice;
}

// The form is answered by its own buttons, found in the GUI; reloads are recorded.
struct FormScript : ScriptedSteps {
  void reloadAllSettings(IniFile* config, bool offer) override { reloads.push_back(config->get("", "trafficWarningAlitude")); }
  std::vector<std::string> reloads;
};

// The shown button with the text (hidden windows are not searched).
irr::gui::IGUIButton* buttonSaying(irr::gui::IGUIElement* element, const std::wstring& text) {
  if (!element->isVisible()) return nullptr;
  if (element->getType() == irr::gui::EGUIET_BUTTON && text == element->getText())
    return static_cast<irr::gui::IGUIButton*>(element);
  for (irr::gui::IGUIElement* child : element->getChildren())
    if (irr::gui::IGUIButton* found = buttonSaying(child, text)) return found;
  return nullptr;
}

bool anyBox(irr::gui::IGUIElement* root) {
  for (irr::gui::IGUIElement* child : root->getChildren())
    if (dynamic_cast<CMBox*>(child)) return true;
  return false;
}

TEST(GeneralSetup, OKSavesTheFileAndReadsEverySettingAnewCancelLeavesIt) {
  for (const wchar_t* answer : {L"Ok", L"Cancel"}) {
    MenuScreen screen;
    screen.load();
    const std::string before = TempDir::read(screen.tmp.file("data/config.ini"));
    FormScript script;
    script.device = screen.device;
    screen.context->managers = &script;
    irr::gui::IGUIElement* root = screen.device->getGUIEnvironment()->getRootGUIElement();
    script.start({[] {}, [&screen, root, answer] {
                    irr::gui::IGUIButton* button = buttonSaying(root, answer);
                    ASSERT_NE(button, nullptr);
                    irr::SEvent click{};
                    click.EventType = irr::EET_GUI_EVENT;
                    click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
                    click.GUIEvent.Caller = button;
                    screen.device->postEventFromUser(click);
                  }});
    const bool confirmed = generalsetup::run(screen.context.get(), screen.menuServices());
    screen.context->managers = nullptr;
    EXPECT_FALSE(screen.context->isResizeLocked());
    EXPECT_TRUE(screen.panels->isAcceptMessagesEnabled());
    if (std::wstring(answer) == L"Ok") {
      EXPECT_TRUE(confirmed);
      EXPECT_EQ(script.reloads, (std::vector<std::string>{"10000"}));
      EXPECT_EQ(IniFile(screen.tmp.file("data/config.ini")).get("", "trafficWarningAlitude"), "10000");
      EXPECT_FALSE(anyBox(root)) << "no orientation changed: no restart message";
    } else {
      EXPECT_FALSE(confirmed);
      EXPECT_TRUE(script.reloads.empty());
      EXPECT_EQ(TempDir::read(screen.tmp.file("data/config.ini")), before);
    }
  }
}

}  // namespace
