/*
 * Tests the general settings form, from the descriptor text with its rows to the running dialog.
 * The dialog tests give the context a FormScript as its managers, and its steps act while
 * generalsetup::run is still busy: they search the GUI tree for buttons or the scrollable column
 * and post events to the device. After the run the tests look at its return value, the recorded
 * reloads, the ini file or the state of the context. The managers pointer is cleared after each
 * run, since the script is a local object.
 */
#include "AggregateGUIElement.h"
#include "CMBox.h"
#include "EmptyGUIElement.h"
#include "MenuScreen.h"
#include "TextLayoutCheck.h"
#include "SystemManager.h"
#include "generalSettingsForm.h"
#include "generalSetup.h"
#include "panels/ScriptedSteps.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

namespace {

TEST(GeneralSetup, DescriptorRowsAndOrientationChoices) {
  // Commas part the fields of a row and a semicolon ends it, so either sign inside a field carries
  // a backslash. The choices Dark\;Light\;Modern Dark thus stay one field.
  const std::wstring d = generalSettingsForm({"Heebo Medium", "Roboto"}, {L"Dark", L"Light", L"Modern Dark"}, L"units;");
  // Searching backwards from position 0 can match only at the very start, so this also proves that
  // the terrain row comes first.
  EXPECT_EQ(d.rfind(L"terrainDetailLevel,Terrain Detail Level: ,LOW\\;MEDIUM\\;HIGH,ONE_OF;", 0), 0u);
  for (const wchar_t* row :
       {L"font,Font: ,Heebo Medium\\;Roboto,ONE_OF;", L"inputColor,Color of input devices,0\\,255\\,0\\,160,COLOR_RGBA;",
        L"fontOffset,Font size (<0 smaller\\, >0 greater than default size): ,-8\\;-7\\;-6\\;-5\\;-4\\;-3\\;-2\\;-1\\;0\\;1\\;2\\;3\\;4\\;5\\;6\\;7\\;8,ONE_OF;",
        L"trafficWarningAlitude,Altitude Difference for Traffic Warning [feet]:,10000,INT;",
        L"skinMode,Skin Mode / GUI Style: ,Dark\\;Light\\;Modern Dark,ONE_OF;"})
    EXPECT_NE(d.find(row), std::wstring::npos) << row;
  // The text passed as the last argument closes the descriptor; "units;" has six characters, hence
  // the 6.
  EXPECT_EQ(d.substr(d.size() - 6), L"units;");

  // An empty or unknown choice falls back to 0, the same number as Auto.
  const std::pair<const char*, int> choices[] = {{"Auto", 0}, {"Landscape", 1}, {"Portrait", 2}, {"Dynamic", 3}, {"", 0}, {"x", 0}};
  for (const auto& [choice, preference] : choices) EXPECT_EQ(generalsetup::screenModePreference(choice), preference) << choice;
}

// The form is answered by its own buttons, found in the GUI; reloads are recorded.
struct FormScript : ScriptedSteps {
  // Copies one value out of the config at the moment of the call, so the test needs no access to
  // the config once run has returned. The number of entries is the number of reloads.
  void reloadAllSettings(IniFile* config, bool offer) override { reloads.push_back(config->get("", "trafficWarningAlitude")); }
  std::vector<std::string> reloads;
};

// The shown button with the text (hidden windows are not searched).
irr::gui::IGUIButton* buttonSaying(irr::gui::IGUIElement* element, const std::wstring& text) {
  // isVisible speaks only for the element itself, so a button under a hidden parent is ruled out
  // here, on the way down.
  if (!element->isVisible()) return nullptr;
  if (element->getType() == irr::gui::EGUIET_BUTTON && text == element->getText())
    return static_cast<irr::gui::IGUIButton*>(element);
  // The search goes depth first, so of two buttons with the same text the one in the earlier
  // branch is returned.
  for (irr::gui::IGUIElement* child : element->getChildren())
    if (irr::gui::IGUIButton* found = buttonSaying(child, text)) return found;
  return nullptr;
}

// A click on the shown button with the text, as the engine reports it.
void clickButtonSaying(MenuScreen& screen, irr::gui::IGUIElement* root, const std::wstring& text) {
  irr::gui::IGUIButton* button = buttonSaying(root, text);
  // A failed assertion leaves only this helper, not the test that called it. The message narrows
  // the text character by character, which suits plain ASCII captions.
  ASSERT_NE(button, nullptr) << "no button " << std::string(text.begin(), text.end());
  irr::SEvent click{};
  click.EventType = irr::EET_GUI_EVENT;
  click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  click.GUIEvent.Caller = button;
  screen.device->postEventFromUser(click);
}

// Looks at the direct children of the element only; a box nested deeper would not be found.
bool anyBox(irr::gui::IGUIElement* root) {
  for (irr::gui::IGUIElement* child : root->getChildren())
    if (dynamic_cast<CMBox*>(child)) return true;
  return false;
}

TEST(GeneralSetup, OKSavesTheFileAndReadsEverySettingAnewCancelLeavesIt) {
  for (const wchar_t* answer : {L"Ok", L"Cancel"}) {
    MenuScreen screen;
    screen.load();
    // The whole text is kept, so the Cancel pass can show that not one character of the file
    // changed.
    const std::string before = TempDir::read(screen.tmp.file("data/config.ini"));
    FormScript script;
    script.device = screen.device;
    screen.context->managers = &script;
    irr::gui::IGUIElement* root = screen.device->getGUIEnvironment()->getRootGUIElement();
    // The first step is empty, so the answer is clicked in the second one at the earliest. The
    // clicked button is what ends the run.
    script.start({[] {}, [&screen, root, answer] { clickButtonSaying(screen, root, answer); }});
    const bool confirmed = generalsetup::run(screen.context.get(), screen.menuServices());
    // The script is declared after the screen and so is destroyed before it; without this line the
    // context would keep a pointer to a dead object.
    screen.context->managers = nullptr;
    // Whatever the answer, the context must allow resizing again and the message area must accept
    // messages.
    EXPECT_FALSE(screen.context->isResizeLocked());
    EXPECT_TRUE(screen.panels->getMessageArea().isAcceptMessagesEnabled());
    if (std::wstring(answer) == L"Ok") {
      EXPECT_TRUE(confirmed);
      // Nothing is edited in the form, so the value stays at the 10000 of the descriptor. A single
      // entry means that the settings were read anew just once.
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

// The scrollable column of the open form; null when none is shown.
AggregateGUIElement* formColumn(irr::gui::IGUIElement* element) {
  if (!element->isVisible()) return nullptr;
  auto* aggregate = dynamic_cast<AggregateGUIElement*>(element);
  // The element is tested before its children, so the outermost scrollable column wins.
  if (aggregate && aggregate->isTrulyScrollable()) return aggregate;
  for (irr::gui::IGUIElement* child : element->getChildren())
    if (AggregateGUIElement* found = formColumn(child)) return found;
  return nullptr;
}

// On a landscape and an upright screen with the program's font: every label of the form fits its
// row, the mouse wheel over the rows scrolls them (one step down, one back up), and scrolled to
// its end the column shows its last row at the bottom, not an empty page after it.
TEST(GeneralSetup, EveryLabelFitsTheWheelScrollsAndTheEndShowsTheLastRow) {
  for (const auto& size : {irr::core::dimension2du(1280, 720), irr::core::dimension2du(720, 1280)}) {
    const std::string name = std::to_string(size.Width) + "x" + std::to_string(size.Height);
    MenuScreen screen(size.Width, size.Height);
    screen.load();
    IniFile font;
    font.set("", "font", "Heebo Medium");
    screen.panels->loadFontSettingsFromIni(&font);
    FormScript script;
    script.device = screen.device;
    screen.context->managers = &script;
    irr::gui::IGUIEnvironment* environment = screen.device->getGUIEnvironment();
    irr::gui::IGUIElement* root = environment->getRootGUIElement();
    // Shared by reference between the steps and the wheel lambda. It stays null until the second
    // step has found the column, so the wheel must not be used earlier.
    AggregateGUIElement* column = nullptr;
    const auto wheel = [&screen, &column](float steps) {
      irr::SEvent event{};
      event.EventType = irr::EET_MOUSE_INPUT_EVENT;
      event.MouseInput.Event = irr::EMIE_MOUSE_WHEEL;
      event.MouseInput.Wheel = steps;
      // Over the labels' half of the rows.
      const irr::core::recti& rows = column->getAbsolutePosition();
      // A quarter of the width is the middle of the left half: in a column 400 wide, 100 from its
      // left edge.
      event.MouseInput.X = rows.UpperLeftCorner.X + rows.getWidth() / 4;
      event.MouseInput.Y = rows.getCenter().Y;
      screen.device->postEventFromUser(event);
    };
    // The scroll offset is 0 at the top and falls below zero as the rows move up, down to minus
    // the scroll range.
    irr::s32 scrolled = 0;
    script.start({[] {},
                  [&] {
                    column = formColumn(root);
                    ASSERT_NE(column, nullptr) << name;
                    // Climbs to the ancestor directly under the root, so that the layout report
                    // covers the whole form and not just its column.
                    irr::gui::IGUIElement* form = column;
                    while (form->getParent() != root) form = form->getParent();
                    EXPECT_EQ(textLayoutReport(environment, form), "") << name;
                    EXPECT_EQ(column->getScrollOffset(), 0);
                    wheel(-1);
                  },
                  [&] {
                    // Each step checks the wheel event that the step before it sent, which leaves
                    // the form a turn to handle it.
                    scrolled = column->getScrollOffset();
                    EXPECT_LT(scrolled, 0) << name << ": the wheel did not scroll the rows";
                    wheel(1);
                  },
                  [&] {
                    EXPECT_EQ(column->getScrollOffset(), 0) << name;
                    // Far more steps than one page needs: the offset has to stop exactly at the
                    // end of the range and not run past it.
                    wheel(-100);
                  },
                  [&] {
                    EXPECT_EQ(column->getScrollOffset(), -column->getScrollRange()) << name;
                    // The last row's bottom is within a button height of the column's bottom.
                    irr::s32 lowest = column->getAbsolutePosition().UpperLeftCorner.Y;
                    // Empty filler elements are skipped, or blank space at the end would pass for
                    // a last row.
                    for (irr::u32 k = 0; k < column->getSubElementCount(); ++k) {
                      irr::gui::IGUIElement* row = column->getSubElement(k);
                      if (!dynamic_cast<EmptyGUIElement*>(row))
                        lowest = std::max(lowest, row->getAbsolutePosition().LowerRightCorner.Y);
                    }
                    // With the column's bottom at 600 and buttons 50 high, the last row has to end
                    // below 550.
                    EXPECT_GT(lowest + screen.context->getRecommendedButtonHeight(),
                              column->getAbsolutePosition().LowerRightCorner.Y)
                        << name << ": the column ends in empty space";
                    clickButtonSaying(screen, root, L"Cancel");
                  }});
    generalsetup::run(screen.context.get(), screen.menuServices());
    screen.context->managers = nullptr;
    EXPECT_EQ(script.overrun, 0) << name;
  }
}

}  // namespace
