/*
 * Checks how stored preferences are read, how the dialog asks for them and when it applies them
 * without asking. The dialog tests write an ini file into the screen's temp folder, build a
 * PreferenceDialog on a loaded MenuScreen and read the same file back afterwards. Where a dialog
 * has to be worked by hand, a ScriptedSteps hung into the context supplies the taps while run() is
 * executing: a step acts, and the step after it checks what came of the action. The script must
 * therefore be started before run() is called.
 */
#include "CMBox.h"
#include "MenuScreen.h"
#include "PreferenceDialog.h"
#include "TempDir.h"
#include "TextLayoutCheck.h"
#include "panels/ScriptedSteps.h"
#include "preferences.h"

#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(Preferences, StoredValuesAndPreviews) {
  TempDir tmp;
  const std::string path = tmp.file("preferences.ini");
  // The file does not exist yet, so both values come back as their "none" markers, which isValid()
  // refuses.
  const preferences::Stored none = preferences::read(path);
  EXPECT_EQ(none.profile, preferences::noProfile);
  EXPECT_EQ(none.style, preferences::noStyle);
  EXPECT_FALSE(none.isValid());
  // Values are read leniently: "2x" keeps its leading 2, "abc" counts as 0, and a remember of 7 is
  // as good as 1.
  tmp.write("preferences.ini", "settings = 2x\nstyle = abc\nremember = 7\n");
  const preferences::Stored odd = preferences::read(path);
  EXPECT_EQ(odd.profile, 2);
  EXPECT_EQ(odd.style, 0);
  EXPECT_TRUE(odd.remember);

  // The first argument is the style and the second the profile: the dialog test below gets this
  // same picture from profile box 2 with style box 1. Profiles 3 and 4 share one picture in style
  // 0. Style 3 and profile 5 lie outside their groups and give an empty name.
  EXPECT_EQ(preferences::previewFile(1, 2), "screen10.png");
  EXPECT_EQ(preferences::previewFile(0, 3), preferences::previewFile(0, 4));
  EXPECT_EQ(preferences::previewFile(3, 0), "");
  EXPECT_EQ(preferences::previewFile(0, 5), "");
  EXPECT_STREQ(preferences::profileName(4), "IFR high");
}

// Loads the menu and makes the script the context's managers, which gives the steps their turn
// while a dialog runs.
class PreferenceDialogTest : public ::testing::Test {
 protected:
  PreferenceDialogTest() {
    screen.load();
    script.device = screen.device;
    screen.context->managers = &script;
  }
  // Members are destroyed in reverse order, the script before the screen, so the context must drop
  // its pointer to the script first.
  ~PreferenceDialogTest() override { screen.context->managers = nullptr; }

  void store(const std::string& text) { screen.tmp.write("data/preferences.ini", text); }
  // Opens the file anew at each call, so it sees what is on disk and not what the dialog holds in
  // memory.
  std::string stored(const char* key) { return IniFile(screen.tmp.file("data/preferences.ini")).get("", key); }
  void tap(irr::gui::IGUIElement* element) { tapAt(element->getAbsolutePosition().getCenter()); }
  // A tap takes both events, press and release, at the same point.
  void tapAt(const irr::core::vector2di& p) {
    screen.pointer(irr::EMIE_LMOUSE_PRESSED_DOWN, p.X, p.Y);
    screen.pointer(irr::EMIE_LMOUSE_LEFT_UP, p.X, p.Y);
  }
  // The message box the dialog shows, answered at once; its text.
  std::wstring answerBox() {
    // Only direct children of the root are searched, as the box is expected there and not inside
    // another window.
    for (irr::gui::IGUIElement* child : screen.device->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      auto* box = dynamic_cast<CMBox*>(child);
      if (!box || !box->isVisible()) continue;
      // The text is copied before the box is answered, so the result does not depend on what
      // OnPositive does with the box.
      const std::wstring text = box->getTextElement()->getText();
      box->OnPositive();
      return text;
    }
    // With no visible box the text is empty, which a caller comparing messages sees as a mismatch.
    return L"";
  }

  MenuScreen screen;
  ScriptedSteps script;
  // Points to the dialog on the running test's stack, for the steps to use. The test sets it right
  // after building the dialog and clears it at its end.
  PreferenceDialog* dialog = nullptr;
};

// Nothing stored: the dialog asks with nothing ticked and insists on a profile and a style. VFR in
// the light style, chosen by taps, shows its preview and is stored and applied on OK. The usage
// statistics name its window "Prefs".
TEST_F(PreferenceDialogTest, AsksUntilAProfileAndAStyleAreChosen) {
  std::vector<std::string> noted;
  MenuServices services = screen.menuServices();
  std::vector<std::pair<irr::gui::IGUIElement*, std::string>> tracked;
  services.trackScreen = [&tracked](irr::gui::IGUIElement* element, const char* name) {
    tracked.emplace_back(element, name);
  };
  // The dialog may apply stored answers here, but as there are none it has to ask all the same.
  PreferenceDialog shown(screen.context.get(), services, true, false,
                         [&noted](const std::string& profile) { noted.push_back(profile); });
  dialog = &shown;
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].first, shown.getWindow());
  EXPECT_EQ(tracked[0].second, "Prefs");
  std::vector<std::wstring> boxes;
  // Each step ends with a tap, and the next step begins by looking at its effect, so the order of
  // the steps is part of the test.
  script.start({
      [&] {
        for (int p = 0; p < preferences::profileCount; ++p) EXPECT_FALSE(dialog->profileBox(p)->isChecked());
        EXPECT_FALSE(screen.menu->getBarButton(1)->isVisible());
        EXPECT_EQ(dialog->getPreviewName(), "");
        tap(dialog->getOkButton());
      },
      [&] {
        // This box answers the OK tapped with nothing chosen. It has to be answered before the
        // dialog is tapped again.
        boxes.push_back(answerBox());
        tap(dialog->profileBox(2));
      },
      [&] {
        EXPECT_EQ(dialog->getPreviewName(), "") << "one group chosen only";
        EXPECT_TRUE(noted.empty()) << "one group chosen only";
        tap(dialog->getOkButton());
      },
      [&] {
        // The profile is set by now, so the second OK complains about the style instead.
        boxes.push_back(answerBox());
        tap(dialog->styleBox(1));
      },
      [&] {
        EXPECT_EQ(dialog->getPreviewName(), "screen10.png");
        // The callback receives the profile's name as soon as both groups have a choice, before OK
        // is tapped.
        EXPECT_EQ(noted, std::vector<std::string>{"VFR"});
        tap(dialog->rememberBox());
        tap(dialog->getOkButton());
      },
  });
  shown.run();
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Error: Please select your profile.",
                                              L"Error: Please select your preferred style."}));
  EXPECT_TRUE(shown.isFinished());
  EXPECT_EQ(stored("settings"), "2");
  EXPECT_EQ(stored("style"), "1");
  EXPECT_EQ(stored("remember"), "1");
  // OK also applies the choice: style 1 reaches the screen, and the call for profile 2 is logged
  // exactly once.
  EXPECT_EQ(screen.chartStyle, 1);
  EXPECT_EQ(screen.log.count("page0.profile2"), 1);
  dialog = nullptr;
}

// Stored answers are applied in the constructor, without run(), when mayApply is set, both values
// are in range, and either remember is 1 or now is set. The second and third rows differ in now
// alone: with remember at 0, only the row with now set is applied.
TEST_F(PreferenceDialogTest, StoredAnswersAreAppliedWithoutADialogWhenRememberedOrOnAReload) {
  const struct {
    const char* file;
    bool mayApply;
    bool now;
    bool applied;
  } cases[] = {
      {"settings = 3\nstyle = 2\nremember = 1\n", true, false, true},
      {"settings = 3\nstyle = 2\nremember = 0\n", true, true, true},
      {"settings = 3\nstyle = 2\nremember = 0\n", true, false, false},
      {"settings = 3\nstyle = 2\nremember = 1\n", false, false, false},  // the menu's call always asks
      {"settings = 1\nstyle = 7\nremember = 1\n", true, false, false},   // out of range: never silently
  };
  for (const auto& c : cases) {
    store(c.file);
    // The cases share one screen, so without clearing the log the profile3 call of the first row
    // would be counted again in the later ones.
    screen.log.calls.clear();
    PreferenceDialog dialog(screen.context.get(), screen.menuServices(), c.mayApply, c.now);
    EXPECT_EQ(dialog.isFinished(), c.applied) << c.file;
    EXPECT_EQ(screen.log.count("page0.profile3"), c.applied ? 1 : 0) << c.file;
  }
  // The last one shows the stored choice, the style taken as the last of its group.
  store("settings = 1\nstyle = 7\nremember = 1\n");
  PreferenceDialog shown(screen.context.get(), screen.menuServices(), true, false);
  EXPECT_TRUE(shown.profileBox(1)->isChecked());
  EXPECT_TRUE(shown.styleBox(2)->isChecked());
  EXPECT_TRUE(shown.rememberBox()->isChecked());
}

// A tap on a profile's description ticks its box as a tap on the box does, with the preview.
TEST_F(PreferenceDialogTest, ATapOnADescriptionTicksItsProfile) {
  // A valid choice is stored but may not be applied silently, so the dialog opens with boxes
  // already ticked and a style that the preview can use.
  store("settings = 0\nstyle = 0\nremember = 0\n");
  PreferenceDialog shown(screen.context.get(), screen.menuServices(), false, false);
  dialog = &shown;
  script.start({
      [&] {
        EXPECT_TRUE(dialog->profileBox(0)->isChecked());
        tapAt(dialog->descriptionArea(2).getCenter());
      },
      [&] {
        EXPECT_TRUE(dialog->profileBox(2)->isChecked());
        // The profile boxes act as one group: ticking 2 clears 0.
        EXPECT_FALSE(dialog->profileBox(0)->isChecked());
        // Style 0 came from the file, so changing the profile alone is enough for a new preview.
        EXPECT_EQ(dialog->getPreviewName(), "screen6.png");
        tap(dialog->getOkButton());
      },
  });
  shown.run();
  EXPECT_EQ(stored("settings"), "2");
  dialog = nullptr;
}

// The dialog as a start shows it, on a landscape and an upright screen with the program's font at
// its size there: every text fits its element and none runs over another.
TEST(PreferenceDialogLayout, NoTextIsCutOrOverlappedInEitherOrientation) {
  for (const auto& size : {irr::core::dimension2du(1280, 720), irr::core::dimension2du(720, 1280)}) {
    MenuScreen screen(size.Width, size.Height);
    IniFile font;
    font.set("", "font", "Heebo Medium");
    // The font is loaded before the dialog is built, so that its texts are laid out with this
    // font.
    screen.panels->loadFontSettingsFromIni(&font);
    PreferenceDialog shown(screen.context.get(), screen.menuServices(), true, false);
    irr::gui::IGUIEnvironment* environment = screen.device->getGUIEnvironment();
    // The report is empty when nothing is wrong; otherwise its text appears in the failure
    // together with the screen size.
    EXPECT_EQ(textLayoutReport(environment, environment->getRootGUIElement()), "") << size.Width << "x" << size.Height;
  }
}

// All three keys are stored with values other than 0, so a rewrite that dropped style or remember
// would show. Profile 0 is a real choice and must not be taken for "none".
TEST(ProfilePreference, ChangesOnlyTheProfile) {
  MenuScreen screen;
  screen.tmp.write("data/preferences.ini", "settings = 3\nstyle = 1\nremember = 1\n");
  preferences::setProfilePreference(screen.context.get(), 0);
  const preferences::Stored stored = preferences::read(screen.tmp.file("data/preferences.ini"));
  EXPECT_EQ(stored.profile, 0);
  EXPECT_EQ(stored.style, 1);
  EXPECT_TRUE(stored.remember);
}

}  // namespace
