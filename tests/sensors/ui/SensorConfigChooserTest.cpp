#include "ScreenFakes.h"
#include "ScreenHubFixture.h"

#include "AMLBox.h"
#include "AggregateGUIElement.h"
#include "ChooserGeometry.h"
#include "DiagnosticsCapture.h"
#include "IConfigOverride.h"
#include "SensorConfigChooser.h"
#include "widgets/SkinHarness.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Writes its mark into the settings and answers as told.
class MarkingProfile : public IConfigOverride {
 public:
  MarkingProfile(std::wstring name, bool answer) : name(std::move(name)), answer(answer) {}
  std::wstring getName() override { return name; }
  bool OnConfigChosen(IniFile* ini) override {
    ++chosen;
    if (answer) ini->set("", "chosen", std::string(name.begin(), name.end()));
    return answer;
  }
  std::wstring name;
  bool answer;
  int chosen = 0;
};

TEST(ChooserGeometry, TilesBordersAndColumnsOfTheScreen) {
  const ChooserGeometry g(800, 480, 40);
  EXPECT_EQ(g.tile, 155);
  EXPECT_EQ(g.border, 6);
  EXPECT_EQ(g.columns, 5);
  EXPECT_FLOAT_EQ(g.unit, 0.2f);
  EXPECT_FLOAT_EQ(g.rowSpace, 0.9f * (788.0f / 5.0f) / (480.0f - 12.0f - 80.0f));
  EXPECT_EQ(ChooserGeometry(100, 1000, 40).columns, 1);
}

class SensorConfigChooserTest : public ScreenHubTest {
 protected:
  void SetUp() override {
    open(800, 480, 40);
    hub->getOverrideProfiles().addSensorConfigOverrideSection(L"1. First:");
    first = add(L"One", true);
    hub->getOverrideProfiles().addSensorConfigOverrideSection(L"2. Second:");
    refusing = add(L"Two", false);
    add(L"Three", true);
    hub->getOverrideProfiles().addSensorConfigOverrideSection(L"3. Third:");
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F"}) add(name, true);
    chooser = std::make_unique<SensorConfigChooser>(&context, hub.get(), &host);
    SensorConfigChooser::setWelcomeIssued(true);
    config.set("", "SensorCount", "2");
    config.set("S1", "FactoryIndex", "0");
    savedPath = tmp.file("data/config.ini");
  }
  void TearDown() override { close(); }

  // A screen of the size with the context's button height for it, and a hub without profiles.
  void open(u32 width, u32 height, s32 buttonHeight) {
    device = quietNullDevice(width, height);
    useDevice(device);
    context.eventHub = &events;
    context.recommendedButtonHeight = buttonHeight;
    skin = std::make_unique<SkinHarness>(device);
    context.drawer = skin->drawer.get();
    context.skin = skin->skin;
    usePaths(&mediaPaths);
    makeHub();
  }
  void close() {
    chooser.reset();
    hub.reset();
    device->getGUIEnvironment()->clear();
    skin.reset();
    device->drop();
  }

  MarkingProfile* add(const wchar_t* name, bool answer) {
    auto* profile = new MarkingProfile(name, answer);
    hub->getOverrideProfiles().addSensorConfigOverride(profile);
    return profile;
  }
  void click(std::function<gui::IGUIElement*()> button, std::function<void()> before = [] {}) {
    events.gui(gui::EGET_BUTTON_CLICKED, button, before);
  }
  // Taps the tile before a harmless event.
  void tap(size_t tile) {
    events.gui(gui::EGET_ELEMENT_HOVERED, [] { return nullptr; },
               [this, tile] { chooser->getTiles()[tile]->setActive(true, false); });
  }
  void useLastSettings() {
    click([this] { return chooser->getLastSettingsButton(); });
  }

  IrrlichtDevice* device = nullptr;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost host;
  std::unique_ptr<SkinHarness> skin;
  std::unique_ptr<SensorConfigChooser> chooser;
  MarkingProfile* first = nullptr;
  MarkingProfile* refusing = nullptr;
  std::string savedPath;
};

TEST_F(SensorConfigChooserTest, UseLastSettingsKeepsAndSavesNothing) {
  const std::string before = config.toString();
  useLastSettings();
  chooser->run(&config);
  EXPECT_EQ(config.toString(), before);
  EXPECT_TRUE(TempDir::read(savedPath).empty());
  EXPECT_EQ(chooser->getWindow(), nullptr);
  EXPECT_EQ(host.tracked, "SensorConfig");
  EXPECT_FALSE(host.overlayVisible);
}

TEST_F(SensorConfigChooserTest, ARefusingProfileKeepsTheChooserAndAnAcceptingOneSaves) {
  tap(1);
  host.onStep = [this](int step) {
    if (step != 1) return;
    for (AggregateGUIElement* tile : chooser->getTiles()) EXPECT_FALSE(tile->isActive());
    EXPECT_TRUE(chooser->getWindow()->isVisible());
    tap(0);
  };
  chooser->run(&config);
  EXPECT_EQ(refusing->chosen, 1);
  EXPECT_EQ(first->chosen, 1);
  EXPECT_EQ(IniFile(savedPath).get("", "chosen"), "One");
  EXPECT_EQ(config.get("", "chosen"), "One");
}

TEST_F(SensorConfigChooserTest, TilesFollowTheSectionsInProfileOrder) {
  click([this] { return chooser->getHelpButton(); }, [this] {
    ASSERT_EQ(chooser->getTiles().size(), 9u);
    ASSERT_EQ(chooser->getDetailsButtons().size(), 9u);
    // Sections 1 and 2 share a row (1 + 2 < 5 columns); section 3 (six tiles) wraps onto a second row.
    EXPECT_EQ(chooser->getTiles()[0]->getParent(), chooser->getTiles()[2]->getParent());
    EXPECT_NE(chooser->getTiles()[2]->getParent(), chooser->getTiles()[3]->getParent());
    EXPECT_EQ(chooser->getTiles()[3]->getParent(), chooser->getTiles()[7]->getParent());
    EXPECT_NE(chooser->getTiles()[7]->getParent(), chooser->getTiles()[8]->getParent());
  });
  useLastSettings();
  chooser->run(&config);
}

// The tile rows of the program's sections (one, two, ten and three profiles) on screens of several
// shapes: rows of one height, one gap apart within a section, and the first two whole on screen.
TEST_F(SensorConfigChooserTest, TheFirstTwoTileRowsShowWholeAndRowsAreAlike) {
  const struct {
    u32 width, height;
    s32 buttonHeight;  // the context's for that screen
  } screens[] = {{800, 480, 31}, {1024, 600, 39}, {1152, 648, 43}, {1728, 972, 64}, {1280, 800, 50}, {480, 800, 31}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    close();
    open(screen.width, screen.height, screen.buttonHeight);
    const int sizes[] = {1, 2, 10, 3};
    for (int count : sizes) {
      hub->getOverrideProfiles().addSensorConfigOverrideSection(L"Section:");
      for (int i = 0; i < count; ++i) add(L"Profile", true);
    }
    chooser = std::make_unique<SensorConfigChooser>(&context, hub.get(), &host);
    // The tile rows the list has laid out: those in view (or partly); and the first two rows of
    // section three (tiles 3 and 3 + C), which follow each other.
    std::vector<core::recti> rows;
    core::recti list, sectionRow, nextSectionRow;
    const size_t columns = static_cast<size_t>(ChooserGeometry(screen.width, screen.height, screen.buttonHeight).columns);
    host.steps = 0;
    host.onStep = [&](int step) {
      if (step != 2) return;  // a frame has laid the page out
      std::vector<gui::IGUIElement*> seen;
      for (AggregateGUIElement* tile : chooser->getTiles()) {
        gui::IGUIElement* row = tile->getParent();
        if (!seen.empty() && seen.back() == row) continue;
        seen.push_back(row);
        if (row->getAbsolutePosition().getHeight() > 0) rows.push_back(row->getAbsolutePosition());
      }
      list = seen[0]->getParent()->getAbsolutePosition();
      sectionRow = chooser->getTiles()[3]->getParent()->getAbsolutePosition();
      nextSectionRow = chooser->getTiles()[3 + columns]->getParent()->getAbsolutePosition();
      useLastSettings();
    };
    chooser->run(&config);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_LE(rows[1].LowerRightCorner.Y, list.LowerRightCorner.Y);
    for (const core::recti& row : rows) EXPECT_NEAR(row.getHeight(), rows[0].getHeight(), 1);
    // Rows of one section lie a tenth of a row apart.
    if (nextSectionRow.getHeight() > 0) {
      EXPECT_NEAR(nextSectionRow.UpperLeftCorner.Y - sectionRow.LowerRightCorner.Y, rows[0].getHeight() / 10.0, 1.0);
    }
    if (screen.width == 800) {
      // Where the rows fit, they keep nine tenths of a tile's width: 0.9 x 788 / 5 pixels.
      EXPECT_NEAR(rows[0].getHeight(), 0.9 * 788 / 5, 1.0);
    }
  }
}

TEST_F(SensorConfigChooserTest, WithOnlyTheNullSensorThereAreNoLastSettingsToKeep) {
  config.set("", "SensorCount", "1");
  tap(0);
  events.script.push_front([this] {
    EXPECT_FALSE(chooser->getLastSettingsButton()->isVisible());
    EXPECT_EQ(chooser->getHelpButton()->getRelativePosition().UpperLeftCorner.X, 80);
    EXPECT_EQ(chooser->getHelpButton()->getRelativePosition().LowerRightCorner.X, 720);
    return SEvent{};
  });
  chooser->run(&config);
}

TEST_F(SensorConfigChooserTest, AnAppliedScreenChangeRebuildsThePage) {
  host.onStep = [this](int step) {
    host.result = step == 1 ? IModalScreenHost::SCREEN_CHANGED : IModalScreenHost::NOTHING_PENDING;
    if (step == 2) useLastSettings();
  };
  chooser->run(&config);
  EXPECT_EQ(host.steps, 2);
}

TEST_F(SensorConfigChooserTest, TheWelcomePageIsShownOncePerRun) {
  SensorConfigChooser::setWelcomeIssued(false);
  config.set("", "SensorCount", "");
  DiagnosticsCapture capture;
  // The welcome loop takes this event; it presses the page's OK button.
  events.script.push_back([this] {
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<AMLBox*>(child)) {
        SEvent click{};
        click.EventType = EET_GUI_EVENT;
        click.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
        click.GUIEvent.Caller = box->getButton();
        box->OnEvent(click);
        break;
      }
    return SEvent{};
  });
  // The welcome loop drops every other queued event, so the choice comes with the first step.
  host.onStep = [this](int) { useLastSettings(); };
  chooser->run(&config);
  EXPECT_EQ(capture.take(), "Create AMLBox\n");
  useLastSettings();
  chooser->run(&config);
  EXPECT_EQ(capture.take(), "");
}

}  // namespace

// The mouse wheel over the list scrolls it, wherever the focus lies (the engine gives the wheel to
// the focused element, here the window): the rows move up by a step down and come back by one up.
TEST_F(SensorConfigChooserTest, TheMouseWheelScrollsTheList) {
  std::vector<s32> firstRowTops;
  const auto wheel = [this](f32 steps) {
    const core::vector2di over = chooser->getTiles()[0]->getParent()->getParent()->getAbsolutePosition().getCenter();
    SEvent event{};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = EMIE_MOUSE_WHEEL;
    event.MouseInput.X = over.X;
    event.MouseInput.Y = over.Y;
    event.MouseInput.Wheel = steps;
    events.post(device, event);
  };
  host.onStep = [&](int step) {
    // Each step follows a frame that laid the page out.
    firstRowTops.push_back(chooser->getTiles()[0]->getAbsolutePosition().UpperLeftCorner.Y);
    if (step == 2) wheel(-1.0f);
    if (step == 3) wheel(1.0f);
    if (step == 4) useLastSettings();
  };
  chooser->run(&config);
  ASSERT_EQ(firstRowTops.size(), 4u);
  EXPECT_LT(firstRowTops[2], firstRowTops[1]) << "a step down moves the rows up";
  EXPECT_EQ(firstRowTops[3], firstRowTops[1]) << "a step up brings them back";
}
