#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "MapPageHarness.h"
#include "MapTesting.h"
#include "widgets/InputEvents.h"

#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// The map panel's options window on a NULL device of 1280 x 720, opened from the panel's options.
class MapOptionsWindowTest : public ::testing::Test {
 protected:
  MapOptionsWindowTest() : device(createNullDevice(1280, 720)) {}
  ~MapOptionsWindowTest() override {
    harness.reset();
    device->drop();
  }

  // onPage: the map a panel of the panel manager's page, which stores its options.
  Map2D* makeMap(const MapPanelOptions& options = MapPanelOptions(), bool onPage = false) {
    page = nullptr;
    if (onPage) {
      harness = std::make_unique<MapPageHarness>(device, std::vector<Airport>{});
      page = static_cast<MapPageHarness*>(harness.get());
    } else {
      harness = std::make_unique<MapHarness>(device, std::vector<Airport>{});
    }
    map = harness->load(0, 0, 1, 1, options);
    return map;
  }
  MapOptionsWindow& window() { return map->getOptionsWindow(); }
  irr::gui::IGUIElement* element(const char* id) { return window().getElement(id); }
  irr::gui::IGUICheckBox* box(const char* id) { return static_cast<irr::gui::IGUICheckBox*>(element(id)); }
  bool click(const char* id) { return map->processEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, element(id))); }
  bool clickButton(irr::gui::IGUIElement* button) {
    return map->processEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, button));
  }
  // Ticks or unticks the box as the user does: the box changes, then the event arrives.
  bool toggle(const char* id, bool ticked) {
    box(id)->setChecked(ticked);
    return map->processEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, element(id)));
  }
  void open() { clickButton(map->getButtons().get(MapButtons::SETTINGS)); }
  std::wstring text(const char* id) { return element(id)->getText(); }

  irr::IrrlichtDevice* device;
  ManualClock clock{100.0};
  std::unique_ptr<MapHarness> harness;
  MapPageHarness* page = nullptr;
  Map2D* map = nullptr;
};

TEST_F(MapOptionsWindowTest, BothLayoutsDefineEveryElementOfItsKind) {
  const char* ids[][2] = {
      {"toptions", "t"}, {"cnose", "c"}, {"enose", "e"}, {"cterrain", "c"}, {"clowObstacles", "c"},
      {"cchartElements", "c"}, {"cdescriptions", "c"}, {"cprivateAirports", "c"}, {"cheliports", "c"},
      {"cglider", "c"}, {"cclosed", "c"}, {"ctaxiways", "c"}, {"chighways", "c"}, {"crailways", "c"},
      {"cwater", "c"}, {"ccoastline", "c"}, {"cborder", "c"}, {"cpois", "c"}, {"csucceedingProcedures", "c"},
      {"clowIFR", "c"}, {"chighIFR", "c"}, {"cairways", "c"}, {"cairspaces", "c"}, {"eairspaces", "e"},
      {"cirrelevant", "c"}, {"cmarks", "c"}, {"tbackground", "t"}, {"cbackground", "combo"}, {"ttraffic", "t"},
      {"etraffic", "e"}, {"boptCancel", "b"}, {"boptHelp", "b"}, {"boptOk", "b"}, {"ccities", "c"},
      {"cpeaks", "c"}, {"ttextsize", "t"}, {"btextsizeminus", "b"}, {"btextsizeplus", "b"},
      {"tcurrenttextsize", "t"}, {"bapplyall", "b"}};
  const std::map<std::string, irr::gui::EGUI_ELEMENT_TYPE> kinds = {{"t", irr::gui::EGUIET_STATIC_TEXT},
                                                                     {"c", irr::gui::EGUIET_CHECK_BOX},
                                                                     {"e", irr::gui::EGUIET_EDIT_BOX},
                                                                     {"b", irr::gui::EGUIET_BUTTON},
                                                                     {"combo", irr::gui::EGUIET_COMBO_BOX}};
  makeMap();
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    harness->context.portrait = portrait;
    const MapOptionsWindow built(&harness->context, portrait ? 720 : 1280, portrait ? 1280 : 720);
    EXPECT_FALSE(built.isVisible());
    const irr::core::recti frame = built.getWindow()->getRelativePosition();
    EXPECT_EQ(portrait, frame.getHeight() > frame.getWidth());
    for (const auto& id : ids) {
      irr::gui::IGUIElement* found = built.getElement(id[0]);
      ASSERT_NE(found, nullptr) << id[0];
      EXPECT_EQ(found->getType(), kinds.at(id[1])) << id[0];
      EXPECT_TRUE(found->isVisible()) << id[0];
    }
    auto* background = static_cast<irr::gui::IGUIComboBox*>(built.getElement("cbackground"));
    ASSERT_EQ(background->getItemCount(), 5u);
    EXPECT_STREQ(background->getItem(1), L"Low IFR");
    EXPECT_EQ(background->getItemData(4), 4u);
  }
}

// The nose draws one tick per distance unit every frame: what the user types is cut to what can be drawn.
TEST_F(MapOptionsWindowTest, TheNoseLengthTypedIsCutToWhatCanBeDrawn) {
  makeMap();
  open();
  const struct {
    const wchar_t* typed;
    int length;
  } cases[] = {{L"100000000", maxNoseLength}, {L"2147483647", maxNoseLength}, {L"-5", 0}, {L"40", 40}};
  for (const auto& c : cases) {
    element("enose")->setText(c.typed);
    EXPECT_EQ(window().read().noseLength, c.length) << c.typed;
  }
}

TEST_F(MapOptionsWindowTest, OpeningShowsTheOptionsInForceAndTheirDependentBoxes) {
  MapPanelOptions options;
  options.drawNose = false;
  options.noseLength = 25;
  options.textSize = 1.234f;
  options.bgType = IMap2D::HIGH_IFR;
  options.airspacesBelow = 6500;
  options.trafficFilterAlt = 3000;
  options.flags.lowIFR = false;
  options.flags.highIFR = false;
  makeMap(options, true);
  // Profile 3 imposes its flags: the window shows them rather than the panel's own.
  map->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(3));
  open();
  ASSERT_TRUE(window().isVisible());
  EXPECT_EQ(page->receiver->getBackButton(), element("boptCancel"));
  EXPECT_FALSE(box("cnose")->isChecked());
  EXPECT_FALSE(element("enose")->isVisible());
  EXPECT_EQ(text("enose"), L"25");
  EXPECT_EQ(text("eairspaces"), L"6500");
  EXPECT_EQ(text("etraffic"), L"3000");
  EXPECT_EQ(text("tcurrenttextsize"), L"123%");
  EXPECT_EQ(static_cast<irr::gui::IGUIComboBox*>(element("cbackground"))->getSelected(), 2);
  EXPECT_TRUE(box("clowIFR")->isChecked());
  EXPECT_FALSE(box("cairspaces")->isChecked());
  EXPECT_TRUE(element("cairways")->isVisible());

  // Unticking both IFR boxes hides the airways; ticking either shows them again.
  toggle("clowIFR", false);
  EXPECT_FALSE(element("cairways")->isVisible());
  toggle("chighIFR", true);
  EXPECT_TRUE(element("cairways")->isVisible());
  // Unticking the chart elements hides their eleven details at once; the rest stay.
  EXPECT_TRUE(toggle("cchartElements", false));
  for (const char* id : {"cdescriptions", "cprivateAirports", "cheliports", "cglider", "cclosed", "ctaxiways",
                         "chighways", "crailways", "cwater", "ccoastline", "cborder"}) {
    EXPECT_FALSE(element(id)->isVisible()) << id;
  }
  for (const char* id : {"cpois", "ccities", "cpeaks", "cairspaces", "eairspaces", "cmarks", "etraffic"}) {
    EXPECT_TRUE(element(id)->isVisible()) << id;
  }
  EXPECT_TRUE(element("clowObstacles")->isVisible());
  toggle("cterrain", false);
  EXPECT_FALSE(element("clowObstacles")->isVisible());

  // Cancel stores nothing; the next opening shows the panel's values again.
  EXPECT_TRUE(click("boptCancel"));
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(map->getOptions().chartElements);
  open();
  EXPECT_TRUE(box("cchartElements")->isChecked());
  EXPECT_TRUE(element("cdescriptions")->isVisible());
  EXPECT_TRUE(box("clowIFR")->isChecked());
}

TEST_F(MapOptionsWindowTest, TextSizeButtonsStepTenPointsAndStopAtTen) {
  struct Case {
    const wchar_t* shown;
    const char* button;
    const wchar_t* after;
  } cases[] = {{L"15%", "btextsizeminus", L"10%"}, {L"10%", "btextsizeminus", L"10%"},
               {L"20%", "btextsizeminus", L"10%"}, {L"10%", "btextsizeplus", L"20%"},
               {L"990%", "btextsizeplus", L"1000%"}, {L"abc", "btextsizeplus", L"10%"}};
  makeMap();
  open();
  for (const Case& c : cases) {
    element("tcurrenttextsize")->setText(c.shown);
    EXPECT_TRUE(click(c.button));
    EXPECT_EQ(text("tcurrenttextsize"), c.after) << c.button << " at " << c.shown;
  }
  // Nothing is stored before OK.
  EXPECT_FLOAT_EQ(map->getOwnOptions().textSize, 1.0f);
  EXPECT_EQ(MapOptionsWindow::percentText(1.25f), L"125%");
  EXPECT_EQ(MapOptionsWindow::percentText(0.005f), L"1%");
}

TEST_F(MapOptionsWindowTest, OkStoresTheElementsAsThePanelsOwnOptions) {
  MapPanelOptions options;
  options.textSize = 1.234f;
  makeMap(options, true);
  map->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(3));
  open();
  element("enose")->setText(L"12 NM");
  element("eairspaces")->setText(L"FL95");
  element("etraffic")->setText(L" 2500");
  static_cast<irr::gui::IGUIComboBox*>(element("cbackground"))->setSelected(3);
  toggle("cchartElements", false);
  box("cglider")->setChecked(true);  // hidden, and still stored
  ASSERT_FALSE(element("cglider")->isVisible());

  // OK ends the event's way through the panels.
  EXPECT_FALSE(click("boptOk"));
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(map->isRerenderRequested());
  const MapPanelOptions& own = map->getOwnOptions();
  EXPECT_EQ(own.noseLength, 12);
  EXPECT_EQ(own.airspacesBelow, 0);
  EXPECT_EQ(own.trafficFilterAlt, 2500);
  EXPECT_EQ(own.bgType, IMap2D::NONE);
  EXPECT_FLOAT_EQ(own.textSize, 1.23f);
  EXPECT_FALSE(own.flags.chartElements);
  EXPECT_TRUE(own.flags.glider);
  // Profile 3's flags became the panel's own: profile 0 keeps them.
  EXPECT_TRUE(own.flags.lowIFR);
  EXPECT_TRUE(own.flags.airways);
  map->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(0));
  EXPECT_TRUE(map->getOptions().airways);
  EXPECT_EQ(map->getBgType(), IMap2D::NONE);

  // The panel's section of the configuration holds them, and the message says so for 10 s.
  const IniFile saved(harness->home.file("data/config.ini"));
  EXPECT_EQ(saved.get("P0", "noseLength"), "12");
  EXPECT_EQ(saved.get("P0", "textSize"), "1.23");
  EXPECT_EQ(saved.get("P0", "bgType"), "none");
  const auto& messages = page->panels->getMessageArea().getMessages();
  ASSERT_EQ(messages.count(map), 1u);
  EXPECT_EQ(messages.at(map).text, L"Changes successfully saved in \"Custom\" profile.");
  EXPECT_EQ(messages.at(map).colour, 1);
  EXPECT_EQ(messages.at(map).duration, 10000);
  // And they are the Custom profile's from now on.
  EXPECT_EQ(page->storedProfiles, std::vector<int>{0});
}

TEST_F(MapOptionsWindowTest, ApplyToAllWritesEveryMapSectionAndRebuildsThePanels) {
  makeMap(MapPanelOptions(), true);
  // A second map panel and another panel kind in the stored layout.
  IniFile& config = page->config;
  config.set("", "PanelCount", "3");
  config.setSection("P1", config.getSection("P0"));
  config.set("P1", "noseLength", "99");
  config.set("P2", "FactoryName", "Other");
  config.set("P2", "noseLength", "77");
  std::filesystem::create_directories(harness->home.file("data"));
  ASSERT_TRUE(config.save(harness->home.file("data/config.ini")));
  void* caller = map;
  open();
  element("enose")->setText(L"42");

  EXPECT_FALSE(click("bapplyall"));
  const IniFile saved(harness->home.file("data/config.ini"));
  EXPECT_EQ(saved.get("P0", "noseLength"), "42");
  EXPECT_EQ(saved.get("P1", "noseLength"), "42");
  EXPECT_EQ(saved.get("P2", "noseLength"), "77");
  // The layout was loaded anew from the saved file: the calling panel is gone.
  const auto& placements = page->panels->getLayout().getPlacements();
  ASSERT_FALSE(placements.empty());
  auto* rebuilt = dynamic_cast<Map2D*>(placements.front().panel);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->getOwnOptions().noseLength, 42);
  EXPECT_EQ(page->panels->getMessageArea().getMessages().count(caller), 1u);
  // The Custom profile was stored before the reload applied the stored one to the new maps.
  EXPECT_EQ(page->profilesBeforeReload, std::vector<int>{0});
}

// A save that fails (here the configuration's place is taken by a folder) says so in a message box:
// no word of success, the window stays open with the changes to try again or cancel, and the panel
// keeps what it had. The same for applying to all maps, which then reloads nothing.
TEST_F(MapOptionsWindowTest, AFailedSaveIsToldAndKeepsTheWindowOpenWithTheChanges) {
  makeMap(MapPanelOptions(), true);
  const std::string path = harness->home.file("data/config.ini");
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/taken");
  DiagnosticsCapture diagnostics;
  for (const char* button : {"boptOk", "bapplyall"}) {
    open();
    element("enose")->setText(L"12");
    diagnostics.take();
    EXPECT_FALSE(click(button)) << button;
    EXPECT_TRUE(window().isVisible()) << button;
    EXPECT_EQ(std::wstring(element("enose")->getText()), L"12") << button;
    EXPECT_EQ(map->getOwnOptions().noseLength, MapPanelOptions().noseLength) << button;
    EXPECT_EQ(page->panels->getMessageArea().getMessages().count(map), 0u) << button;
    EXPECT_NE(diagnostics.take().find("Error: the settings could not be saved to " + path), std::string::npos)
        << button;
    std::vector<CMBox*> boxes;
    for (irr::gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) boxes.push_back(box);
    EXPECT_EQ(boxes.size(), 1u) << button;
    for (CMBox* box : boxes) box->remove();
    ASSERT_EQ(page->panels->getLayout().getPlacements().front().panel, map) << button;
  }
}

TEST_F(MapOptionsWindowTest, HidingThePanelGUIClosesTheWindowWithoutStoring) {
  makeMap();
  open();
  element("enose")->setText(L"3");
  map->OnHideGUI();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(map->getOwnOptions().noseLength, MapPanelOptions().noseLength);
  for (MapButtons::Click b : {MapButtons::MENU, MapButtons::SETTINGS, MapButtons::DIRECT, MapButtons::INFO}) {
    EXPECT_FALSE(map->getButtons().get(b)->isVisible());
  }
}

}  // namespace
