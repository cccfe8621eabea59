// The main menu on OpenGL over the standard configuration's pages: the bar with its page previews,
// and each of its windows and lists opened as a pilot opens them, in landscape and in portrait.
// As in the program, a sensor hub stands behind the menu, here with two receivers of every kind.
// Every picture goes to the artefacts as menu-<what>-<orientation>.png.

#include "AltimeterSettingWindow.h"
#include "Context.h"
#include "CustomElementWindow.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "FakeRadios.h"
#include "FlightPlanWindow.h"
#include "ForwardingWindow.h"
#include "IniFile.h"
#include "Menu.h"
#include "PanelManager.h"
#include "PlaybackWindow.h"
#include "PreferenceDialog.h"
#include "RadioModeWindow.h"
#include "SensorManager.h"
#include "ShortcutManager.h"
#include "TempDir.h"
#include "menuPanelRoles.h"
#include "panelFactoryList.h"
#include "standardFiles.h"
#include "GLTestWindow.h"
#include "panels/StandInPanelFactory.h"
#include "TextLayoutCheck.h"
#include "panels/PanelContextParts.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Media from the source tree (linked), data in a temporary folder.
class Paths : public IPathResolver {
 public:
  explicit Paths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override { return path[0] == '/' ? path : home + "/" + path; }
  std::string home;
};

struct Shot {
  unsigned width;
  unsigned height;
  const char* name;
};

class MenuGLTest : public ::testing::TestWithParam<Shot>, protected PanelContextParts {
 protected:
  void SetUp() override {
    const Shot shot = GetParam();
    window = std::make_unique<GLTestWindow>(shot.width, shot.height);
    ASSERT_TRUE(window->ok());
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    IniFile config = buildStandardConfig();
    ASSERT_TRUE(config.save(tmp.file("data/config.ini")));
    openPanelContext(window->device(), &paths);
    ui->recorder->remove();
    shortcuts = std::make_unique<ShortcutManager>(window->device());
    receiver->addSubEventReceiver(shortcuts.get());
    window->device()->setEventReceiver(receiver.get());
    SensorHubServices hubServices;
    hubServices.paths = &paths;
    sensors = std::make_unique<SensorManager>(hubServices);
    sensors->addStandardDataFactories();
    sensors->setActiveRadioManager(&radios);
    PanelManagerServices services;
    services.makeMainMenu = [this](Context* c, bool coloured) {
      MenuServices menuServices = menuPanelRoles(*panels);
      menuServices.sensors = sensors.get();
      menuServices.altimeter = &sensors->getDeriver();
      menuServices.playback = &sensors->getPlayback();
      menuServices.forwarding = &sensors->getForwarders();
      menuServices.shortcuts = shortcuts.get();
      menuServices.chart = [this] { return chart.get(); };
      ownedMenu = std::make_unique<Menu>(c, coloured, menuServices);
      return menu = ownedMenu.get();
    };
    services.dropMainMenu = [this] { ownedMenu.reset(); };
    panels = std::make_unique<PanelManager>(context.get(), services);
    panels->setSensorHub(sensors.get(), sensors.get(), &sensors->getPushedValues());
    registerPanelFactories(panels.get(), context.get(), &sensors->getFlightData(), [this] { return chart.get(); }, {},
                           standInPanelFactory(window->device()));
    ChartServices chartServices;
    chartServices.paths = &paths;
    chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, chartServices);
    panels->setChart(chart.get());
    // With the program's font at its size on this screen, as a start loads it.
    context->fontManager = ui->fonts;
    panels->loadPanelSettingsFromIni(&config, nullptr, false, true);
  }
  void TearDown() override {
    window->device()->setEventReceiver(nullptr);
    panels->unload();
    chart.reset();
    panels.reset();
    sensors.reset();
    receiver->removeSubEventReceiver(shortcuts.get());
    shortcuts.reset();
    closePanelContext();
  }

  // A frame as the main loop draws it, kept as menu-<what>-<orientation>.png.
  void draw(const std::string& what) {
    window->beginFrame(ui->skin->getBackgroundColor());
    panels->Render();
    window->device()->getGUIEnvironment()->drawAll();
    panels->renderInMenuPreview();
    panels->RenderAfterGUI();
    window->endFrame();
    window->save(artefactDir() + "/menu-" + what + "-" + GetParam().name + ".png");
  }
  // The pixels of the area that differ from the colour at its upper left corner.
  int varied(const irr::core::rect<int>& area) const {
    const irr::video::SColor corner = window->pixel(area.UpperLeftCorner.X + 1, area.UpperLeftCorner.Y + 1);
    int count = 0;
    for (int y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
      for (int x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) count += window->pixel(x, y) != corner;
    return count;
  }
  void pressKey(irr::EKEY_CODE key) {
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    for (bool down : {true, false}) {
      event.KeyInput.PressedDown = down;
      window->device()->postEventFromUser(event);
    }
    deliver();
  }
  // A tap at the centre of the element: pressed and released.
  void tap(irr::gui::IGUIElement* element) {
    ASSERT_NE(element, nullptr);
    const irr::core::vector2di centre = element->getAbsolutePosition().getCenter();
    tapAt(centre.X, centre.Y);
  }
  void tapAt(int x, int y) {
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    for (irr::EMOUSE_INPUT_EVENT kind : {irr::EMIE_LMOUSE_PRESSED_DOWN, irr::EMIE_LMOUSE_LEFT_UP}) {
      event.MouseInput.Event = kind;
      window->device()->postEventFromUser(event);
    }
    deliver();
  }
  // The menu window's button of the style.
  irr::gui::IGUIElement* menuWindowButton(const char* style) const {
    for (irr::gui::IGUIElement* child : menu->getMenuWindow()->getChildren())
      if (child->getType() == irr::gui::EGUIET_BUTTON && child->getID() == ui->skin->getButtonStyle(style)) return child;
    return nullptr;
  }
  // The menu window's gear, then the set-up list's entry.
  void chooseSetupEntry(size_t entry) {
    pressKey(irr::KEY_F10);
    tap(menuWindowButton("gearNormal"));
    const std::vector<irr::gui::IGUIButton*>& entries = menu->getSetupChooser().getButtons();
    ASSERT_GT(entries.size(), entry);
    tap(entries[entry]);
  }
  void deliver() {
    while (receiver->isEventAvailable()) panels->processEvent(receiver->popEvent());
  }

  TempDir tmp;
  Paths paths{tmp.path()};
  std::unique_ptr<GLTestWindow> window;
  std::unique_ptr<ShortcutManager> shortcuts;
  FakeRadios radios{2};
  std::unique_ptr<SensorManager> sensors;
  // The menu of the current load, which the panel manager makes and drops.
  std::unique_ptr<Menu> ownedMenu;
  std::unique_ptr<PanelManager> panels;
  std::unique_ptr<IChart> chart;
  Menu* menu = nullptr;
};

TEST_P(MenuGLTest, TheBarAndEachWindow) {
  draw("bar");
  // Every bar button is drawn: none is one colour.
  for (int key = 1; key <= 10; ++key) {
    const irr::core::rect<int> button = menu->getGeometry().keys[static_cast<size_t>(key - 1)];
    EXPECT_GT(varied(button), button.getArea() / 50) << "F" << key;
  }
  const struct {
    const char* what;
    std::function<void()> open;
    std::function<irr::gui::IGUIElement*()> shown;
  } windows[] = {
      {"window", [this] { pressKey(irr::KEY_F10); }, [this] { return menu->getMenuWindow(); }},
      {"flight-plan", [this] { pressKey(irr::KEY_F5); }, [this] { return menu->getFlightPlanWindow()->getWindow(); }},
      {"radio", [this] { pressKey(irr::KEY_F6); }, [this] { return menu->getRadioModeWindow()->getWindow(); }},
      {"altimeter",
       [this] {
         pressKey(irr::KEY_F10);
         tap(menuWindowButton("altimeterNormal"));
       },
       [this] { return menu->getAltimeterWindow()->getLayout().getWindow(); }},
      {"forwarding", [this] { chooseSetupEntry(6); }, [this] { return menu->getForwardingWindow()->getWindow(); }},
      // The replay's calibration opens it in the program.
      {"playback", [this] { menu->showPlaybackGUI(); }, [this] { return menu->getPlaybackWindow()->getWindow(); }},
      {"charts", [this] { chooseSetupEntry(5); }, [this] { return menu->getCustomElementWindow()->getWindow(); }},
      {"setup-list",
       [this] {
         pressKey(irr::KEY_F10);
         pressKey(irr::KEY_ESCAPE);
       },
       [this] { return menu->getSetupChooser().getWindow(); }},
      {"help-list",
       [this] {
         pressKey(irr::KEY_F10);
         tap(menuWindowButton("helpNormal"));
       },
       [this] { return menu->getHelpChooser().getWindow(); }},
  };
  for (const auto& w : windows) {
    w.open();
    irr::gui::IGUIElement* shown = w.shown();
    ASSERT_NE(shown, nullptr) << w.what;
    EXPECT_TRUE(shown->isVisible()) << w.what;
    draw(w.what);
    const irr::core::rect<int> area = shown->getAbsolutePosition();
    EXPECT_GT(varied(area), area.getArea() / 100) << w.what << ": the window shows its elements";
    EXPECT_EQ(textLayoutReport(window->device()->getGUIEnvironment(), shown), "") << w.what;
    // Closed as a pilot closes it: the altimeter setting with its OK, the others with a tap on the
    // page across from them (a list removes its window). The tap reaches the page too, so it goes
    // where no panel answers it (the sensor status at the page's top left opens its details).
    if (std::string(w.what) == "altimeter") {
      tap(menu->getAltimeterWindow()->getLayout().button("bok"));
    } else {
      const int W = static_cast<int>(GetParam().width);
      const menugeometry::Bar& bar = menu->getGeometry();
      tapAt(area.getCenter().X < W / 2 ? W - 2 : 1, bar.panelTop + (bar.barTop - bar.panelTop) / 4);
    }
    irr::gui::IGUIElement* after = w.shown();
    EXPECT_TRUE(after == nullptr || !after->isVisible()) << w.what << " stays open";
  }
}

// Each of the menu window's eight icons has its word under it, whole in its place (on a touch
// screen there is no pointer to hover for a tooltip).
TEST_P(MenuGLTest, TheMenuWindowsIconsHaveTheirWordsUnderThem) {
  pressKey(irr::KEY_F10);
  draw("window-captions");
  const struct {
    const char* style;
    const wchar_t* caption;
  } entries[] = {{"gearNormal", L"Setup"},          {"sensorsNormal", L"Sensors"}, {"altimeterNormal", L"Altimeter"},
               {"weatherNormal", L"Weather"},     {"downloadChartNormal", L"Download Charts"},
               {"syncNormal", L"Your Data"},      {"logbookNormal", L"Logbook"}, {"helpNormal", L"Help"}};
  for (const auto& entry : entries) {
    const irr::gui::IGUIElement* button = menuWindowButton(entry.style);
    ASSERT_NE(button, nullptr) << entry.style;
    // The text that starts just under the icon, across its middle.
    const irr::core::rect<int> icon = button->getAbsolutePosition();
    const irr::gui::IGUIStaticText* caption = nullptr;
    for (irr::gui::IGUIElement* child : menu->getMenuWindow()->getChildren()) {
      const irr::core::rect<int> r = child->getAbsolutePosition();
      const int gap = r.UpperLeftCorner.Y - icon.LowerRightCorner.Y;
      if (child->getType() == irr::gui::EGUIET_STATIC_TEXT && gap >= 0 && gap < icon.getHeight() / 10 &&
          r.UpperLeftCorner.X <= icon.getCenter().X && r.LowerRightCorner.X >= icon.getCenter().X)
        caption = static_cast<const irr::gui::IGUIStaticText*>(child);
    }
    ASSERT_NE(caption, nullptr) << entry.style << " has no word under it";
    EXPECT_STREQ(caption->getText(), entry.caption) << entry.style;
    // Broken into lines where it is wider than its place, the text still fits.
    const irr::core::rect<int> place = caption->getAbsolutePosition();
    EXPECT_LE(caption->getTextWidth(), place.getWidth()) << entry.style;
    EXPECT_LE(caption->getTextHeight(), place.getHeight()) << entry.style;
    EXPECT_LE(place.LowerRightCorner.Y, menu->getMenuWindow()->getAbsolutePosition().LowerRightCorner.Y) << entry.style;
  }
}

// The question a start asks until it is remembered, drawn over the page: no text is cut or runs
// over another.
TEST_P(MenuGLTest, ThePreferenceDialog) {
  MenuServices services = menuPanelRoles(*panels);
  PreferenceDialog dialog(context.get(), services, true, false);
  draw("preferences");
  irr::gui::IGUIEnvironment* environment = window->device()->getGUIEnvironment();
  EXPECT_EQ(textLayoutReport(environment, environment->getRootGUIElement()), "");
}

INSTANTIATE_TEST_SUITE_P(Orientations, MenuGLTest,
                         ::testing::Values(Shot{1280, 720, "landscape"}, Shot{720, 1280, "portrait"}, Shot{1920, 1080, "fullhd"},
                                           Shot{1080, 1920, "fullhdportrait"}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
