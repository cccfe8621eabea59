/*
 * Drives the sensor set-up screen on Irrlicht's null device and checks what it leaves in the
 * settings. A test first queues clicks and selections in the scripted event hub, then calls run,
 * which works through them and returns true when the changes are accepted and false otherwise. The
 * queue must therefore end with a click on "bok" or "bcancel", unless the host itself ends the
 * run. Results are read from the config, from the log of calls to factories and sensors, and from
 * the screen's elements, which can still be asked after run returns.
 */
#include "ScreenFakes.h"
#include "ScreenHubFixture.h"

#include "SensorSetupScreen.h"

#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class SensorSetupScreenTest : public ScreenHubTest {
 protected:
  void SetUp() override {
    device = quietNullDevice(1280, 800);
    useDevice(device);
    context.eventHub = &events;
    // The program's own layouts.
    usePaths(&mediaPaths);
    makeHub();
    // The order gives the factories their indices: GPS receiver is 0 and Traffic receiver is 1,
    // which are also their rows in "lsens".
    addFactory("GPS receiver", {ISensorData::GPS, ISensorData::POSITION});
    addFactory("Traffic receiver", {ISensorData::TRAFFIC});
    screen = std::make_unique<SensorSetupScreen>(&context, hub.get(), &host, &panels);
  }
  // The screen holds pointers to the hub and to elements of the device's GUI, so it goes first and
  // the device is released last.
  void TearDown() override {
    screen.reset();
    hub.reset();
    device->drop();
  }

  gui::IGUIElement* element(const char* id) { return screen->getElement(id); }
  // The cast is unchecked, so the id must name a list box.
  gui::IGUIListBox* list(const char* id) { return static_cast<gui::IGUIListBox*>(element(id)); }
  // Only queues the click. The element is looked up, and "before" is called, when the event's turn
  // comes during run, so both see the state that the earlier events have left.
  void click(const char* id, std::function<void()> before = [] {}) {
    events.gui(gui::EGET_BUTTON_CLICKED, [this, id] { return element(id); }, before);
  }
  // Moving the selection by code sends no event in Irrlicht, so the row is set first and the
  // change event then tells the screen about it.
  void select(const char* listId, int row) {
    events.gui(gui::EGET_LISTBOX_CHANGED, [this, listId] { return element(listId); },
               [this, listId, row] { list(listId)->setSelected(row); });
  }
  // The row is the number of the sensor: 0 is the null sensor and 3 is S3.
  void chooseDefault(int row) {
    events.gui(gui::EGET_COMBO_BOX_CHANGED, [this] { return element("cdefsens"); },
               [this, row] { static_cast<gui::IGUIComboBox*>(element("cdefsens"))->setSelected(row); });
  }
  // Four configured sensors S1..S3 of alternating types, each the default of something.
  void threeSensors() {
    // The null sensor at number 0 is counted too, so "4" covers S1 to S3.
    config.set("", "SensorCount", "4");
    for (int i = 1; i <= 3; ++i) {
      // Gives the indices 0, 1, 0 for S1, S2, S3, which has to agree with the names chosen by i %
      // 2 in the next line.
      config.set("S" + std::to_string(i), "FactoryIndex", std::to_string((i + 1) % 2));
      config.set("S" + std::to_string(i), "FactoryName", i % 2 ? "GPS receiver" : "Traffic receiver");
    }
    // S1 and S3, both GPS receivers, serve types 0 and 4, and the traffic receiver S2 serves type
    // 15. With a different sensor behind each default, a wrong renumbering shows.
    config.set("", "D0", "1");
    config.set("", "D4", "3");
    config.set("", "D15", "2");
  }

  IrrlichtDevice* device = nullptr;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost host;
  std::unique_ptr<SensorSetupScreen> screen;
};

TEST_F(SensorSetupScreenTest, CancelLeavesTheSettingsExactlyAsTheyWere) {
  threeSensors();
  const std::string before = config.toString();
  click("beadvanced");
  select("lsens", 0);
  click("badd");
  click("badd");
  select("lacsens", 2);
  click("bremove");
  click("bcancel");
  EXPECT_FALSE(screen->run(&config));
  EXPECT_EQ(config.toString(), before);
  EXPECT_EQ(host.locks, 0);
  EXPECT_FALSE(screen->getWindow()->isVisible());
  // With three sensors present, the two added ones are set up as S4 and S5. The removal comes
  // later and calls no factory, so S5 stays the last entry.
  EXPECT_EQ(calls.back(), "setup GPS receiver S5");
}

TEST_F(SensorSetupScreenTest, AcceptingStoresAddedSensorsAndTheirCount) {
  click("beadvanced");
  select("lsens", 1);
  click("badd");
  select("lsens", 0);
  click("badd");
  click("bok");
  EXPECT_TRUE(screen->run(&config));
  // Two sensors were added, and the null sensor makes three.
  EXPECT_EQ(config.get("", "SensorCount"), "3");
  EXPECT_EQ(config.get("S1", "FactoryName"), "Traffic receiver");
  EXPECT_EQ(config.get("S1", "FactoryIndex"), "1");
  EXPECT_EQ(config.get("S2", "FactoryIndex"), "0");
  // The list of active sensors shows the null sensor as row 0, so row n is sensor Sn; the tests
  // that remove a sensor by its row rely on this.
  EXPECT_EQ(list("lacsens")->getItemCount(), 3u);
}

TEST_F(SensorSetupScreenTest, ACancelledFactoryDialogAddsNothing) {
  // Set before run, so that the factory's dialog reports a cancel when "badd" opens it. Accepting
  // the screen afterwards still returns true, with only the null sensor counted.
  static_cast<ScriptedSensorFactory*>(hub->getSensorFactories()[0])->setupResult = false;
  click("beadvanced");
  select("lsens", 0);
  click("badd");
  click("bok");
  EXPECT_TRUE(screen->run(&config));
  EXPECT_EQ(config.get("", "SensorCount"), "1");
  EXPECT_FALSE(config.isSectionAvailable("S1"));
}

TEST_F(SensorSetupScreenTest, RemovingASensorRenumbersSectionsAndDefaults) {
  threeSensors();
  click("beadvanced");
  select("lacsens", 2);
  click("bremove");
  click("bok");
  ASSERT_TRUE(screen->run(&config));
  EXPECT_EQ(config.get("", "SensorCount"), "3");
  EXPECT_EQ(config.get("S2", "FactoryName"), "GPS receiver");  // the former S3
  EXPECT_FALSE(config.isSectionAvailable("S3"));
  // The defaults follow the removal of S2: type 15 pointed at it and falls to the null sensor,
  // type 4 moves from 3 to 2 together with its sensor, and type 0 keeps S1, which lies before the
  // gap.
  EXPECT_EQ(config.get("", "D15"), "0");
  EXPECT_EQ(config.get("", "D4"), "2");
  EXPECT_EQ(config.get("", "D0"), "1");
}

TEST_F(SensorSetupScreenTest, UsingOneSensorReplacesAllOthers) {
  threeSensors();
  select("lsens", 1);
  click("beuse");
  click("bok");
  ASSERT_TRUE(screen->run(&config));
  EXPECT_EQ(config.get("", "SensorCount"), "2");
  EXPECT_EQ(config.get("S1", "FactoryName"), "Traffic receiver");
  EXPECT_EQ(config.get("S1", "configured"), "Traffic receiver");
  EXPECT_FALSE(config.isSectionAvailable("S2"));
  // S4 is the number a sensor added to the three would have taken, so no section may be left
  // behind there either.
  EXPECT_FALSE(config.isSectionAvailable("S4"));
  EXPECT_EQ(config.get("", "D15"), "1");
  // The traffic receiver offers neither type 0 nor type 4, so these fall back to the null sensor
  // instead of pointing at S1.
  EXPECT_EQ(config.get("", "D0"), "0");
  EXPECT_EQ(config.get("", "D4"), "0");
  EXPECT_EQ(std::wstring(element("teactSens")->getText()), L"Actual Sensor Data Source:\nTraffic receiver");
}

TEST_F(SensorSetupScreenTest, SimpleViewNamesTheOneSensorServingTheDefaults) {
  threeSensors();
  click("bcancel");
  screen->run(&config);
  // The defaults name sensors 1, 3 and 2, so there is no single source to show, and nothing that
  // the edit button could open.
  EXPECT_EQ(std::wstring(element("teactSens")->getText()), L"Actual Sensor Data Source:\nsee Advanced Setup");
  EXPECT_FALSE(element("beedit")->isVisible());
  EXPECT_FALSE(element("lacsens")->isVisible());

  // Now types 0 and 4 both use S1 and type 15 uses the null sensor, which does not count as a
  // second source. The same screen object is run again with the changed settings.
  config.set("", "D4", "1");
  config.set("", "D15", "0");
  click("beedit");
  click("bcancel");
  screen->run(&config);
  EXPECT_EQ(std::wstring(element("teactSens")->getText()), L"Actual Sensor Data Source:\nGPS receiver");
  EXPECT_TRUE(element("beedit")->isVisible());
  EXPECT_EQ(calls.back(), "setup GPS receiver S1");
}

TEST_F(SensorSetupScreenTest, DefaultSensorChoiceMustSupportTheDataType) {
  threeSensors();
  click("beadvanced");
  select("lsensdata", 15);
  // The refused choice does not keep the former default S2: type 15 ends up with the null sensor,
  // as the "0" checked below shows.
  chooseDefault(1);  // a GPS receiver cannot serve traffic
  select("lsensdata", 0);
  chooseDefault(3);
  select("lsensdata", 4);
  chooseDefault(0);  // the null sensor is always accepted
  click("bok");
  ASSERT_TRUE(screen->run(&config));
  EXPECT_EQ(config.get("", "D15"), "0");
  EXPECT_EQ(config.get("", "D0"), "3");
  EXPECT_EQ(config.get("", "D4"), "0");
  EXPECT_EQ(static_cast<gui::IGUIComboBox*>(element("cdefsens"))->getSelected(), 0);
}

TEST_F(SensorSetupScreenTest, SelectingADataTypeShowsItsDefaultAndSetAllWritesIt) {
  threeSensors();
  click("beadvanced");
  select("lsensdata", 4);
  select("lacsens", 1);
  // The check runs just before the click, when type 4 still has its old default S3. Selecting row
  // 1 of the active sensors has not changed that; only the button writes S1.
  click("bsetall", [this] {
    EXPECT_EQ(static_cast<gui::IGUIComboBox*>(element("cdefsens"))->getSelected(), 3);
  });
  click("bok");
  ASSERT_TRUE(screen->run(&config));
  EXPECT_EQ(config.get("", "D4"), "1");
}

TEST_F(SensorSetupScreenTest, AScreenChangeEndsTheRunUnchanged) {
  // The host reports a pending screen change from its first step, so run returns after one step
  // although neither "bok" nor "bcancel" was queued.
  host.result = IModalScreenHost::SCREEN_CHANGE_PENDING;
  select("lsens", 0);
  click("beuse");
  const std::string before = config.toString();
  EXPECT_FALSE(screen->run(&config));
  EXPECT_EQ(config.toString(), before);
  EXPECT_EQ(host.steps, 1);
}

TEST_F(SensorSetupScreenTest, SensorsAreToldWhenTheScreenOpensAndCloses) {
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "0");
  hub->loadSensorSettingsFromIni(&config, false);
  // Drops whatever was logged while the hub loaded its sensors, so that only the calls made by the
  // screen are compared.
  calls.clear();
  click("bhelp");
  click("bcancel");
  screen->run(&config);
  // The "@S1" entries come from the loaded sensor itself, unlike "setup GPS receiver S1", which a
  // factory logs.
  EXPECT_EQ(calls, (SensorCallLog{"setup GPS receiver@S1", "setupExit GPS receiver@S1"}));
  EXPECT_EQ(panels.helpPages, (std::vector<std::string>{"CustomSensorSetup.hti"}));
  EXPECT_EQ(host.backButton, element("bcancel"));
}

}  // namespace
