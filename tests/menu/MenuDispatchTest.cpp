/*
 * Feeds function keys, taps and hand-made events to a loaded menu and reads back pages, window
 * visibility, the destinations called, the numbers counted and the commands started. F10 opens the
 * menu window, and Escape or the gear button leads from there to the set-up list, so the tests of
 * that list begin with this sequence. Two tests change the ground under the menu: one rebuilds it
 * in the middle of a command, the other loads it from layouts with elements missing. The last test
 * follows the exit entry through both answers to its question.
 */
#include "AltimeterSettingWindow.h"
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "TempDir.h"
#include "IrrCompat.h"
#include "MenuScreen.h"
#include "CMBox.h"
#include "IContextManagers.h"
#include "ManualClock.h"
#include "Skin.h"

#include <IGUIStaticText.h>
#include <IVideoDriver.h>

#include <IGUIButton.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

using irr::gui::IGUIButton;

// What the program does with an applied screen change: the panels, and with them the menu, anew.
struct RebuildOnScreenChange : IContextManagers {
  // Registers itself with the context for just its own lifetime. It has to be declared after the
  // screen, so that its destructor still finds the context when it takes the pointer back.
  explicit RebuildOnScreenChange(MenuScreen& screen) : screen(screen) { screen.context->managers = this; }
  ~RebuildOnScreenChange() override { screen.context->managers = nullptr; }
  void serveStep() override {}
  void beginScreenChange() override {}
  // The menu is replaced in here, so screen.menu has to be read again after a screen change.
  void finishScreenChange() override { screen.panels->OnScreenChanged(&screen.config); }
  void freeMemory() override {}
  MenuScreen& screen;
};

// An index past the end gives null instead of a read outside the list.
IGUIButton* entry(const MenuChooser& chooser, size_t i) {
  return i < chooser.getButtons().size() ? chooser.getButtons()[i] : nullptr;
}

TEST(MenuBar, PlainStylesButForTheMenuAndProcedureButtons) {
  MenuScreen screen;
  Menu& menu = screen.load();
  Skin* skin = screen.screen.skin;
  for (int key = 1; key <= 10; ++key) {
    // Keys 1 and 10 have styles of their own; the eight between them share the plain row style.
    const char* expected = key == 10 ? "menuStdRow" : key == 1 ? "procStdRow" : "stdRow";
    EXPECT_EQ(menu.getBarButton(key)->getID(), skin->getButtonStyle(expected)) << "F" << key;
  }
  EXPECT_EQ(screen.panels->pageAreaBottom(), 1009);
}

TEST(MenuBar, FunctionKeysSwitchPagesAndOpenTheMenuWindow) {
  MenuScreen screen;
  Menu& menu = screen.load();
  screen.press(irr::KEY_F8);
  EXPECT_EQ(screen.panels->getCurrentPage(), 1);
  screen.press(irr::KEY_F7);
  screen.press(irr::KEY_F7);
  EXPECT_EQ(screen.panels->getCurrentPage(), 2);

  screen.press(irr::KEY_F10);
  EXPECT_TRUE(menu.getMenuWindow()->isVisible());
  // The key that opened the window also closes it.
  screen.press(irr::KEY_F10);
  EXPECT_FALSE(menu.getMenuWindow()->isVisible());

  // A hidden bar takes no keys.
  menu.setVisible(false);
  screen.press(irr::KEY_F8);
  EXPECT_EQ(screen.panels->getCurrentPage(), 2);
}

// While a menu window is open, pointer input reaches the panels only as a release inside it; a
// release beside it in the page area closes it; one on the bar neither reaches them nor closes it.
TEST(MenuBar, PointerInputWhileTheMenuWindowIsOpen) {
  MenuScreen screen;
  Menu& menu = screen.load();
  // Hands the event straight to the menu, past the device, to get at the return value: for pointer
  // input, true lets it go on to the panels and false ends it here.
  const auto pointer = [&menu](irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    return menu.processEvent(event);
  };
  screen.tap(menu.getBarButton(10));
  irr::gui::IGUIWindow* window = menu.getMenuWindow();
  ASSERT_TRUE(window->isVisible());
  // Two pixels in from the corner, so that the point is not on the window's edge.
  const irr::core::vector2di inside = window->getAbsolutePosition().UpperLeftCorner + irr::core::vector2di(2, 2);
  EXPECT_FALSE(pointer(irr::EMIE_LMOUSE_PRESSED_DOWN, inside.X, inside.Y));
  EXPECT_TRUE(pointer(irr::EMIE_LMOUSE_LEFT_UP, inside.X, inside.Y));
  // The page area ends at 1009 on this screen, as the bar's style test finds, so a point at 1050
  // lies on the bar and the window stays open.
  EXPECT_FALSE(pointer(irr::EMIE_LMOUSE_LEFT_UP, 100, 1050));
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(pointer(irr::EMIE_LMOUSE_LEFT_UP, 100, 500));
  EXPECT_FALSE(window->isVisible());
  // The same point as before, but the window is closed by now, so the release and even a plain
  // move get through.
  EXPECT_TRUE(pointer(irr::EMIE_LMOUSE_LEFT_UP, 100, 500));
  EXPECT_TRUE(pointer(irr::EMIE_MOUSE_MOVED, 100, 500));
}

TEST(MenuBar, BackKeyClosesTheWindowsAndIsAlwaysSwallowed) {
  MenuScreen screen;
  Menu& menu = screen.load();
  screen.press(irr::KEY_F10);
  screen.press(irrcompat::KEY_BROWSER_BACK);
  EXPECT_FALSE(menu.getMenuWindow()->isVisible());

  irr::SEvent back{};
  back.EventType = irr::EET_KEY_INPUT_EVENT;
  back.KeyInput.Key = irrcompat::KEY_BROWSER_BACK;
  // The event was value-initialised, so PressedDown is false and this is the key's release,
  // answered with false; the press after it is answered with true.
  EXPECT_FALSE(menu.processEvent(back));
  back.KeyInput.PressedDown = true;
  EXPECT_TRUE(menu.processEvent(back));
}

IGUIButton* menuButton(MenuScreen& screen, const char* style) {
  for (irr::gui::IGUIElement* child : screen.menu->getMenuWindow()->getChildren()) {
    // A button is recognised by its id, which is the number of its style in the skin. The first
    // match among the window's direct children is returned, or null if there is none.
    if (child->getType() == irr::gui::EGUIET_BUTTON && child->getID() == screen.screen.skin->getButtonStyle(style))
      return static_cast<IGUIButton*>(child);
  }
  return nullptr;
}

TEST(MenuWindow, ButtonsOpenTheOtherSubsystemsScreens) {
  MenuScreen screen;
  Menu& menu = screen.load();
  for (const char* style : {"weatherNormal", "logbookNormal", "syncNormal", "downloadChartNormal"}) {
    // Each button closes the menu window when tapped, so every pass has to open it again.
    screen.press(irr::KEY_F10);
    screen.tap(menuButton(screen, style));
    EXPECT_FALSE(menu.getMenuWindow()->isVisible()) << style;
  }
  EXPECT_EQ(screen.destinations.calls, (std::vector<std::string>{"weather", "logbook", "userData", "downloads"}));
}

TEST(SetupList, EscapeOpensItAndATapOutsideClosesIt) {
  MenuScreen screen;
  Menu& menu = screen.load();
  screen.press(irr::KEY_F10);
  screen.press(irr::KEY_ESCAPE);
  ASSERT_TRUE(menu.getSetupChooser().isOpen());
  // The list blocks messages while it is open; closing it has to lift the block, which the end of
  // the test checks.
  EXPECT_TRUE(screen.panels->getMessageArea().areMessagesBlocked());
  EXPECT_EQ(menu.getSetupChooser().getButtons().back()->getText(), std::wstring(L"Exit"));
  screen.tap(5, 5);
  EXPECT_FALSE(menu.getSetupChooser().isOpen());
  EXPECT_FALSE(screen.panels->getMessageArea().areMessagesBlocked());
}

TEST(SetupList, EntriesReachTheirScreens) {
  MenuScreen screen;
  Menu& menu = screen.load();
  for (size_t e : {0u, 1u}) {
    screen.press(irr::KEY_F10);
    screen.tap(menuButton(screen, "gearNormal"));
    screen.tap(entry(menu.getSetupChooser(), e));
  }
  EXPECT_EQ(screen.destinations.calls, (std::vector<std::string>{"preferences", "aircraft"}));
}

// Every command counts in the usage statistics before it runs, under the number of its button or
// entry.
TEST(SetupList, CommandsAreCountedUnderTheirNumbers) {
  MenuScreen screen;
  Menu& menu = screen.load();
  screen.press(irr::KEY_F8);
  screen.press(irr::KEY_F10);
  screen.tap(menuButton(screen, "gearNormal"));
  screen.tap(entry(menu.getSetupChooser(), 1));
  // F8 counts as 7 and F10 as 9, one less than the key's number; the gear button counts as 11 and
  // the second entry of the list as 19.
  EXPECT_EQ(screen.counted, (std::vector<unsigned>{7, 9, 11, 19}));
}

// A screen change during a modal step ends the dispatcher at once, and the rebuilt menu works.
TEST(SetupList, AScreenChangeDuringAModalStepEndsTheDispatcher) {
  MenuScreen screen;
  screen.load();
  RebuildOnScreenChange rebuild(screen);
  ManualClock clock;
  // Runs inside the dispatcher, while the menu is still handling the click on the first entry. The
  // change is not expected at once: one update follows the new size, then the clock moves on by
  // two seconds, and the second update has to report SCREEN_CHANGED.
  screen.onPreferences = [&screen, &clock] {
    screen.device->getVideoDriver()->OnResize(irr::core::dimension2du(1080, 1920));
    screen.context->yieldAndUpdate();
    clock.advanceSecs(2);
    EXPECT_EQ(screen.context->yieldAndUpdate(), Context::SCREEN_CHANGED);
  };
  Menu* old = screen.menu;
  screen.press(irr::KEY_F10);
  screen.tap(menuButton(screen, "gearNormal"));
  // The click is built by hand and given to the old menu directly, because the return value is
  // what counts. The rebuild happens within that one call, which must then answer false.
  irr::SEvent click{};
  click.EventType = irr::EET_GUI_EVENT;
  click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  click.GUIEvent.Caller = entry(old->getSetupChooser(), 0);
  EXPECT_FALSE(old->processEvent(click));
  ASSERT_NE(screen.menu, old);
  // The new menu is laid out for the upright 1080 by 1920 screen, where the panels begin one
  // button height from the top.
  EXPECT_EQ(screen.menu->getGeometry().panelTop, screen.context->getRecommendedButtonHeight());
  screen.press(irr::KEY_F10);
  EXPECT_TRUE(screen.menu->getMenuWindow()->isVisible());
}

// A layout short of elements (as a damaged installation has it) is told once per element, and the
// menu works with what is there.
TEST(MenuLayouts, ALayoutMissingElementsIsToldOnceAndTheMenuStillWorks) {
  // Declared before the screen, so that it also catches what is told while the layouts load.
  DiagnosticsCapture log;
  MenuScreen screen;
  // Takes the real menu layout and drops one section from it, so the other elements stay as they
  // are; the altimeter layout is replaced by one with no elements.
  IniFile cut;
  cut.setFromString(TempDir::read(sourceDir() + "/media/GUI/newMenu.gui").c_str());
  cut.removeSection("E0");  // bsetup
  screen.tmp.write("cut/newMenu.gui", cut.toString());
  screen.tmp.write("cut/qnh.gui", "EleCount = 0\nRatio = 1.6\n");
  // The replacements have to be in place before load, or the menu would be built from the complete
  // layouts.
  screen.paths.replacements["media/GUI/newMenu.gui"] = screen.tmp.file("cut/newMenu.gui");
  screen.paths.replacements["media/GUI/qnh.gui"] = screen.tmp.file("cut/qnh.gui");
  Menu& menu = screen.load();
  screen.press(irr::KEY_F10);
  EXPECT_TRUE(menu.getMenuWindow()->isVisible());
  screen.press(irr::KEY_ESCAPE);
  // With bsetup cut out the list does not open, and Escape does no other harm.
  EXPECT_FALSE(menu.getSetupChooser().isOpen());
  menu.showAltimeterSettings();
  // Two frames, because a message repeated with each frame would show up only from the second one
  // on.
  for (int frame = 0; frame < 2; ++frame) menu.render(irr::core::rect<int>());
  menu.getAltimeterWindow()->updateFallbackIndication(1);
  screen.press(irr::KEY_F8);
  EXPECT_EQ(screen.panels->getCurrentPage(), 1);
  const std::string told = log.take();
  for (const char* id : {"bsetup", "cautoQnh", "tfallbackValue", "bok"}) {
    const std::string line = std::string("has no element ") + id + " of the kind it needs";
    // The search for a second hit starts one character after the first, so finding nothing there
    // proves that the line came once.
    const size_t first = told.find(line);
    EXPECT_NE(first, std::string::npos) << id;
    EXPECT_EQ(told.find(line, first + 1), std::string::npos) << id << " told twice";
  }
}

// Exit ends the program; only with the built-in setting on does it shut the computer down, by
// starting the shut-down program itself (no shell).
TEST(Exit, AsksThenEndsTheProgramOrShutsDown) {
  struct Case {
    // Text of the built-in settings for the screen. Leaving the setting out has the same result as
    // setting it to 0.
    const char* builtIn;
    const wchar_t* entry;
    const wchar_t* question;
    bool exits;
    // Each inner list is one started program with its arguments; an empty outer list means that
    // none was started.
    std::vector<std::vector<std::string>> commands;
  } cases[] = {
      {"", L"Exit", L"Do you wish to exit Vantrel?", true, {}},
      {"shutdownForExit = 0\n", L"Exit", L"Do you wish to exit Vantrel?", true, {}},
      {"shutdownForExit = 1\n", L"Shutdown", L"Do you wish to shut down?", false, {{"shutdown", "now"}}},
  };
  for (const Case& c : cases) {
    MenuScreen screen(1920, 1080, c.builtIn);
    Menu& menu = screen.load();
    screen.press(irr::KEY_F10);
    screen.press(irr::KEY_ESCAPE);
    // The ninth and last entry stands at the same place in all cases; only its text depends on the
    // setting.
    IGUIButton* last = entry(menu.getSetupChooser(), 8);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::wstring(last->getText()), c.entry);
    screen.tap(last);
    CMBox* box = menu.getExitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::wstring(box->getTextElement()->getText()), c.question);
    screen.tap(box->getNegativeButton());
    EXPECT_FALSE(screen.context->shallExit());
    EXPECT_EQ(menu.getExitBox(), nullptr);

    // The negative answer has closed the box and changed nothing else, so the way to the entry is
    // taken again from the start for the positive one.
    screen.press(irr::KEY_F10);
    screen.press(irr::KEY_ESCAPE);
    screen.tap(entry(menu.getSetupChooser(), 8));
    screen.tap(menu.getExitBox()->getPositiveButton());
    // In the shut-down case the program is not told to exit: shallExit stays false and the command
    // is the only effect checked.
    EXPECT_EQ(screen.context->shallExit(), c.exits) << c.builtIn;
    EXPECT_EQ(screen.commands, c.commands) << c.builtIn;
  }
}

}  // namespace
