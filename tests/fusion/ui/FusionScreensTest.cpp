/*
 * Drives the IMU sensor's settings screen, the GPS source dialog, the calibration countdown and
 * the sensor factory on a null-driver device, without a real window or pilot. A dialog runs inside
 * the call under test, so what the pilot does is scripted first, as events in the event hub or as
 * an onStep callback of the screen host, and takes effect while that call runs. Values travel from
 * the ini section to the fields, through the scripted edits, and back to the ini file on Ok. The
 * last part puts fakes behind the unit factory, so the sensor's wiring to an external unit and to
 * the hub's radios can be checked by comparing pointers.
 */
#include "ScreenFakes.h"
#include "ScreenHubFixture.h"

#include "FlightStateIMU.h"
#include "FlightStateIMUFactory.h"
#include "FlightStateIMUSetupScreen.h"
#include "FusionScreens.h"
#include "Attitude_Data.h"
#include "GpsSourceDialog.h"
#include "IRadioManager.h"
#include "IWifiSensorUnitFactory.h"
#include "LocGs_Data.h"
#include "ManualClock.h"
#include "NoBluetoothAdapter.h"
#include "SensorManager.h"

#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <utility>

using namespace irr;

namespace {

// Whether any element under the root shows a text containing the part.
bool showsText(gui::IGUIElement* element, const std::wstring& part) {
  // The element's own text counts too, so a search may start at the message itself or at the root.
  // Visibility is not looked at: a text inside a hidden window is also found.
  if (std::wstring(element->getText()).find(part) != std::wstring::npos) return true;
  // Depth first, stopping at the first hit.
  for (gui::IGUIElement* child : element->getChildren())
    if (showsText(child, part)) return true;
  return false;
}

// Fixture with one factory per test, whose setup screen the helpers reach. Click helpers merely
// queue an event; nothing happens until factory->setup() runs the screen. Expectations about an
// open screen therefore go into the callbacks, which run just ahead of their event.
class FusionScreensTest : public ScreenHubTest {
 public:
  // The order matters: the hub is made from a context that already has its device, event hub and
  // paths, and the factory needs the hub's driver services. The button height is set before the
  // factory exists because the screen's grid is computed from it.
  void SetUp() override {
    device = quietNullDevice(1280, 720);
    useDevice(device);
    context.eventHub = &events;
    context.recommendedButtonHeight = 60;
    usePaths(&mediaPaths);
    makeHub();
    factory = std::make_unique<FlightStateIMUFactory>(&context, hub->driverServices(), &host);
  }
  // Runs against the order of SetUp: the factory holds services of the hub, and both can still
  // refer to GUI elements of the device, so the device's reference is dropped last.
  void TearDown() override {
    factory.reset();
    hub.reset();
    device->drop();
  }

  FlightStateIMUSetupScreen& screen() { return *factory->getSetupScreen(); }
  // The cast is unchecked, so the key must name an edit box. Check boxes and combo boxes are
  // fetched with getField() and their own cast.
  gui::IGUIEditBox* field(const char* key) { return static_cast<gui::IGUIEditBox*>(screen().getField(key)); }
  std::wstring text(const char* key) { return field(key)->getText(); }
  // The button is passed as a function so that it is looked up when the event is delivered, not
  // when it is scripted. The back key case depends on this, as the host's back button belongs to
  // the running screen.
  void click(std::function<gui::IGUIElement*()> button, std::function<void()> before = [] {}) {
    events.gui(gui::EGET_BUTTON_CLICKED, button, before);
  }
  void clickOk(std::function<void()> before = [] {}) {
    click([this] { return screen().getOkButton(); }, before);
  }

  IrrlichtDevice* device = nullptr;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost host;
  std::unique_ptr<FlightStateIMUFactory> factory;
};

}  // namespace

// On a 720-pixel screen with 60-pixel buttons the rows are 59 pixels high; the buttons span 651 to
// 710 and the last row of fields ends at 635.
TEST_F(FusionScreensTest, SettingsGridFollowsTheScreen) {
  // Same height as the buttons: 710 - 651 = 59. Below them 10 of the 720 pixels stay free, and 651
  // - 635 = 16 separate them from the last row.
  EXPECT_EQ(screen().getRowHeight(), 59);
  const core::rect<s32> ok = screen().getOkButton()->getRelativePosition();
  EXPECT_EQ(ok.UpperLeftCorner.Y, 651);
  EXPECT_EQ(ok.LowerRightCorner.Y, 710);
  EXPECT_EQ(field("autoCalibRecoveryTime")->getRelativePosition().LowerRightCorner.Y, 635);
  EXPECT_EQ(field("timeout")->getID(), -1);
  EXPECT_EQ(field("AccSigma")->getID(), -2);
  EXPECT_FALSE(screen().getWindow()->isVisible());
  auto* modes = static_cast<gui::IGUIComboBox*>(screen().getField("lmodeSelected"));
  // Entries run from 0 to 28. The first, middle and last texts checked below would show a list
  // that has shifted, since the index is what gets stored.
  ASSERT_EQ(modes->getItemCount(), 29u);
  EXPECT_EQ(std::wstring(modes->getItem(1)), L"gyro+(acc+mag at v=0)");
  EXPECT_EQ(std::wstring(modes->getItem(14)), L"acc+mag at v=0");
  EXPECT_EQ(std::wstring(modes->getItem(28)), L"DeltaRotations");
}

// Shown and stored forms differ because Ok writes the parsed number, not the text: "1.0" is stored
// as "1" and ".1" as "0.1".
TEST_F(FusionScreensTest, EmptySectionShowsTheDefaultsAndOkWritesThem) {
  clickOk([this] {
    EXPECT_EQ(text("MaxAcc"), L"1.0");
    EXPECT_EQ(text("restAccThreshhold"), L".1");
    EXPECT_EQ(text("timeout"), L"2000");
    EXPECT_TRUE(static_cast<gui::IGUICheckBox*>(screen().getField("UseGPSFilter"))->isChecked());
  });
  ASSERT_TRUE(factory->setup(&config, "S1"));
  EXPECT_EQ(config.get("S1", "MaxAcc"), "1");
  EXPECT_EQ(config.get("S1", "gpsK"), "1");
  EXPECT_EQ(config.get("S1", "restAccThreshhold"), "0.1");
  EXPECT_EQ(config.get("S1", "restGyrThreshhold"), "0.24");
  EXPECT_EQ(config.get("S1", "UseGPSFilter"), "1");
  EXPECT_EQ(config.get("S1", "timeout"), "2000");
  EXPECT_EQ(config.get("S1", "lmodeSelected"), "0");
  // The screen leaves the configuration mode alone, so a section without one still has none after
  // Ok.
  EXPECT_FALSE(config.isAvailable("S1", "configMode"));
  EXPECT_FALSE(screen().getWindow()->isVisible());
}

// The stored "2.50" is shown as "2.5", while "0.330" keeps its last zero. Mode 40 lies beyond the
// last entry, 28, so entry 0 is selected and Ok then replaces the stored 40 with 0.
TEST_F(FusionScreensTest, StoredValuesAsShownAndTheModeEntry) {
  struct Case {
    const char* mode;
    int entry;
  } cases[] = {{"14", 14}, {"1", 1}, {"40", 0}};
  for (const Case& c : cases) {
    // Set again in each turn, because the Ok of the turn before has rewritten the section.
    config.set("S1", "MaxAcc", "2.50");
    config.set("S1", "AccSigma", "0.330");
    config.set("S1", "lmodeSelected", c.mode);
    clickOk([this, c] {
      EXPECT_EQ(text("MaxAcc"), L"2.5");
      EXPECT_EQ(text("AccSigma"), L"0.330");
      EXPECT_EQ(static_cast<gui::IGUIComboBox*>(screen().getField("lmodeSelected"))->getSelected(), c.entry);
    });
    ASSERT_TRUE(factory->setup(&config, "S1"));
    EXPECT_EQ(config.get("S1", "lmodeSelected"), std::to_string(c.entry));
  }
}

TEST_F(FusionScreensTest, CancelBackKeyAndScreenChangeWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(FusionScreensTest&)> leave;
  } cases[] = {
      {"cancel", [](FusionScreensTest& t) { t.click([&t] { return t.screen().getCancelButton(); }); }},
      {"back key", [](FusionScreensTest& t) { t.click([&t] { return static_cast<gui::IGUIElement*>(t.host.backButton); }); }},
      {"screen change", [](FusionScreensTest& t) { t.host.result = IModalScreenHost::SCREEN_CHANGED; }},
  };
  for (const Case& c : cases) {
    config.set("S1", "timeout", "1500");
    // The whole configuration is compared as text, so a change to another key or section would
    // show as well.
    const std::string before = config.toString();
    // Must come before leave(), which in the screen change case sets the result that ends the
    // screen.
    host.result = IModalScreenHost::NOTHING_PENDING;
    c.leave(*this);
    EXPECT_FALSE(factory->setup(&config, "S1")) << c.what;
    EXPECT_EQ(config.toString(), before) << c.what;
    EXPECT_FALSE(screen().getWindow()->isVisible()) << c.what;
    // Drops what the screen did not consume, so that no click of this case reaches the next one.
    events.script.clear();
  }
}

// A value the fusion cannot work with is refused on Ok with its range; the screen stays.
TEST_F(FusionScreensTest, OkRefusesValuesOutsideTheirRange) {
  // Two Oks for one setup() call: the first is refused with 0 in the field, which keeps the screen
  // running, and the second finds the message, enters 0.5 and closes it.
  clickOk([this] { field("AccSigma")->setText(L"0"); });
  clickOk([this] {
    EXPECT_TRUE(showsText(device->getGUIEnvironment()->getRootGUIElement(), L"must lie between 0.01 and 10"));
    field("AccSigma")->setText(L"0.5");
  });
  ASSERT_TRUE(factory->setup(&config, "S1"));
  EXPECT_EQ(config.get("S1", "AccSigma"), "0.5");
  // Ok updates the factory's settings in memory along with the ini file, so the next sensor needs
  // no reload.
  EXPECT_EQ(factory->getSettings().AccSigma, 0.5);
}

TEST_F(FusionScreensTest, GPSFilterSwitchesTheMaximumAccelerationAndHelpOpensThePage) {
  auto* filter = static_cast<gui::IGUICheckBox*>(screen().getField("UseGPSFilter"));
  // The scripted event merely reports a change, so the callback has to switch the box itself
  // before the screen handles it.
  events.gui(gui::EGET_CHECKBOX_CHANGED, [filter] { return filter; }, [filter] { filter->setChecked(false); });
  click([this] { return screen().getHelpButton(); });
  // That this click is still served shows that Help does not end the screen. The disabled field
  // keeps its value, and Ok stores it as "1" all the same.
  clickOk([this] { EXPECT_FALSE(field("MaxAcc")->isEnabled()); });
  ASSERT_TRUE(factory->setup(&config, "S1"));
  EXPECT_EQ(config.get("S1", "UseGPSFilter"), "0");
  EXPECT_EQ(config.get("S1", "MaxAcc"), "1");
  EXPECT_EQ(panels.helpPages, std::vector<std::string>{"Accuracy.hti"});
}

TEST_F(FusionScreensTest, FactoryRegistryTypesAndDefaultSources) {
  EXPECT_EQ(factory->getName(), "Vedurire VezuvuRevuzi");
  ASSERT_EQ(factory->getRotationEstimationCount(), 13);
  // A factory's index in the list equals its type number, so the two can be used for each other.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(factory->getRotationEstimationFactory(i)->getType(), i);
  EXPECT_EQ(factory->getSupportedDataTypes().size(), 23u);
  EXPECT_FALSE(factory->isDataTypeSupported(ISensorData::AIR_SPEED));
  EXPECT_FALSE(factory->isDataTypeSupported(ISensorData::OUTSIDE_PRESSURE));
  EXPECT_TRUE(factory->isDataTypeSupported(ISensorData::TRAFFIC));
  EXPECT_TRUE(factory->isDataTypeSupported(ISensorData::UAT_UPLINK));
  EXPECT_TRUE(factory->isDataTypeSupported(ISensorData::TURN_RATE));
}

// The configuration mode decides the fusion the sensor starts with.
TEST_F(FusionScreensTest, SensorFusionByConfigurationMode) {
  struct Case {
    const char* mode;
    bool fusion, prompt;
  } cases[] = {{"ASK_USER", false, false},        {"BRIMOLITH", false, false},
               {"INTERNAL_AHRS", true, true},     {"INTERNAL_GNSS_ONLY", true, false},
               {"EXT_GNSS_AND_AHRS", true, true}, {"EXT_GNSS_ONLY", true, false}};
  for (const Case& c : cases) {
    config.set("S1", "configMode", c.mode);
    // Create() builds the sensor from the loaded settings, so the mode has to be read in before
    // it.
    factory->loadSetupFromIni(&config, "S1");
    std::unique_ptr<ISensor> sensor(factory->Create());
    auto* imu = static_cast<FlightStateIMU*>(sensor.get());
    // Four of the six modes start with a fusion, and of these the two with an AHRS also enable the
    // gyro prompt.
    EXPECT_EQ(imu->getFusion() != nullptr, c.fusion) << c.mode;
    EXPECT_EQ(imu->isGyroPromptEnabled(), c.prompt) << c.mode;
    // A new sensor already reports 1 for GPS, with or without a fusion.
    EXPECT_EQ(imu->lastTimeUpdated(ISensorData::GPS), 1u);
    if (c.fusion) continue;
    EXPECT_EQ(imu->getSensorDetails(), L"n/A") << c.mode;
    EXPECT_TRUE(imu->getSupportedDataTypes().empty()) << c.mode;
    // Without a fusion the radio types still read GOOD although there is no record behind them,
    // whereas the attitude reads WRONG. A caller has to check getData() for null as well as the
    // warning.
    EXPECT_EQ(imu->getWarning(ISensorData::LOCALIZER), ISensor::GOOD) << c.mode;
    EXPECT_EQ(imu->getWarning(ISensorData::UAT_UPLINK), ISensor::GOOD) << c.mode;
    EXPECT_EQ(imu->getWarning(ISensorData::ATTITUDE), ISensor::WRONG) << c.mode;
    EXPECT_EQ(imu->getData(ISensorData::LOCALIZER), nullptr) << c.mode;
  }
}

TEST_F(FusionScreensTest, ChooserAvailabilityLines) {
  EXPECT_EQ(FlightStateIMU::availabilityText(true, true, false, true, true),
            L"Raw Gyroscope:         available\nRaw Accelerometer:     available\nRaw Magnetometer:  not available\n"
            L"GPS / GNSS:        available");
  // This call and the next differ in the first flag alone: set, the label loses its "Raw";
  // cleared, it has it again. The lengths 10 and 14 cut the text right after the label's colon.
  EXPECT_EQ(FlightStateIMU::availabilityText(true, true, true, true, false).substr(0, 10), L"Gyroscope:");
  EXPECT_EQ(FlightStateIMU::availabilityText(false, true, true, true, false).substr(0, 14), L"Raw Gyroscope:");
}

// The GPS source dialog keeps the choice in the external-sensor file, unless a screen change that the
// runner's system step reports, or the window closing, gives it up first. The closed window comes
// last: the device stays closed.
TEST_F(FusionScreensTest, GPSSourceChoiceStoredOrAbandoned) {
  NoBluetoothAdapter bluetooth;
  struct Case {
    const char* what;
    bool uncheckBoth, screenChange, windowClosed;
    const char* storedMode;
  } cases[] = {{"internal", false, false, false, "0"},
               {"neither", true, false, false, "2"},
               {"screen change", false, true, false, ""},
               {"window closed", false, false, true, ""}};
  for (const Case& c : cases) {
    // The file of the previous turn would hide a missing write. With it gone, an empty mode below
    // means that nothing was stored.
    std::remove(tmp.file("data/extSensorConfig.ini").c_str());
    GpsSourceDialog dialog(&context, &host, &panels, &bluetooth);
    host.result = c.screenChange ? IModalScreenHost::SCREEN_CHANGED : IModalScreenHost::NOTHING_PENDING;
    // OK is clicked once the dialog has been through a pass, and its step.
    bool clicked = false;
    host.onStep = [&](int) {
      if (c.windowClosed) device->closeDevice();
      // The exchange returns false in the first step and true from then on, so Ok is scripted once
      // however many steps the dialog takes. With the window closed it is not scripted at all.
      if (c.windowClosed || std::exchange(clicked, true)) return;
      events.gui(gui::EGET_BUTTON_CLICKED, [&dialog] { return dialog.getElement("okBut"); }, [&dialog, c] {
        if (!c.uncheckBoth) return;
        static_cast<gui::IGUICheckBox*>(dialog.getElement("intCheck"))->setChecked(false);
        static_cast<gui::IGUICheckBox*>(dialog.getElement("btCheck"))->setChecked(false);
      });
    };
    IFusionScreens::GpsSourceChoice choice;
    // Starts as true so that the false expected after an accepted choice must come from the
    // dialog.
    choice.useExternalGps = true;
    EXPECT_EQ(dialog.run(choice, nullptr), !c.screenChange && !c.windowClosed) << c.what;
    // Read from disk after the dialog has returned, so it shows what was really written.
    const IniFile stored(tmp.file("data/extSensorConfig.ini"));
    EXPECT_EQ(stored.get("", "mode"), c.storedMode) << c.what;
    EXPECT_FALSE(stored.isAvailable("", "btDevice")) << c.what;
    if (!c.screenChange && !c.windowClosed) {
      EXPECT_FALSE(choice.useExternalGps) << c.what;
    }
    events.script.clear();
    // The callback refers to this turn's dialog and flag, which are gone when the turn ends.
    host.onStep = nullptr;
  }
}

// The countdown before a calibration holds the screen for its seconds by the clock, however the
// passes fall, and lets a closing program go at once.
TEST_F(FusionScreensTest, CountdownHoldsTheScreenForItsSeconds) {
  // Steps are the passes needed to reach 5000 ms: 20 * 250 = 5000 exactly; 7 * 700 = 4900 is too
  // short, so an eighth pass ends at 5600. A closed window ends it after one pass, and comes last
  // because the device stays closed.
  struct Case {
    const char* what;
    uint64_t passMs;
    bool close;
    int steps;
  } cases[] = {{"quarter seconds", 250, false, 20}, {"uneven passes", 700, false, 8}, {"window closed", 250, true, 1}};
  ManualClock clock(100.0);
  FusionScreens screens(&context, &host, &panels, nullptr);
  for (const Case& c : cases) {
    host.steps = 0;
    host.onStep = [&](int) {
      clock.advanceMs(c.passMs);
      if (c.close) device->closeDevice();
    };
    const double start = clock.secs();
    screens.waitSeconds(L"The gyro rate calibration is", 5);
    EXPECT_EQ(host.steps, c.steps) << c.what;
    // Holds in both directions: at least five seconds when the countdown runs through, and less
    // than five when the window closes.
    EXPECT_EQ(clock.secs() - start >= 5.0, !c.close) << c.what;
  }
  host.onStep = nullptr;
}

namespace {

// The first-generation unit's fusion client as the sensor sees it: connected at the address, or
// never (a wait for the link then moves the clock to the wait's end).
class FakeUnitFusion : public IWifiFusionClient {
 public:
  FakeUnitFusion(bool answers, ManualClock& clock) : answers(answers), clock(clock) {}
  void setFallbackSpeed(double speed) override { fallbackSpeed = speed; }
  // Offers the attitude and nothing else, so a record of another type that the sensor returns must
  // come from elsewhere. The pointer leads into this object and lives as long as it does.
  ISensorData* getData(ISensorData::Type type) override { return type == ISensorData::ATTITUDE ? &attitude : nullptr; }
  bool isDataTypeSupported(ISensorData::Type type) override { return getData(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {ISensorData::ATTITUDE}; }
  ISensor::WarningLevel getWarning(ISensorData::Type) override { return ISensor::GOOD; }
  std::string getSensorDetails() override { return "External Brimolith:\n"; }
  int getCalibrationVersion() override { return 0; }
  irr::core::vector3d<double> getInstallationCalibration() override { return {}; }
  void OnCalibrationEvent(CALIBRATION_EVENT, double*, unsigned int) override {}
  bool Update(std::string&, int&, bool&) override { return true; }
  bool manualGyroCalibrationDone() override { return true; }
  // Deliberately not the configured address, so the test can tell which of the two the radio
  // client is given.
  std::string getIPAddress() const override { return "10.0.0.7"; }
  bool isLinkConnected() const override { return answers; }
  bool waitForLink(double dueSecs, int) override {
    // A caller that waits by the clock reaches its deadline at once, without real time passing.
    // The maximum keeps the clock from running backwards when the deadline is already past.
    if (!answers) clock.setSecs(std::max(clock.secs(), dueSecs));
    return answers;
  }

  bool answers;
  ManualClock& clock;
  double fallbackSpeed = 0.0;
  Attitude_Data attitude;
};

// One radio with a single record, the localizer; the indexes are ignored. Updates are counted so
// the test can see that the sensor passes its own Update() on.
class FakeUnitRadios : public IRadioManager {
 public:
  unsigned getRadioCount() override { return 1; }
  uint64_t getReceiverCapabilities(unsigned) override { return 4; }
  void setUsedReceiverCapability(unsigned, ReceiverCapability, uint64_t) override {}
  ReceiverCapability getUsedCapability(unsigned) override { return ILS_LOCALIZER; }
  uint64_t getUsedFrequency(unsigned) override { return 110300000; }
  unsigned getReceiverDataTypeCount(unsigned) override { return 1; }
  ISensorData* getReceiverData(unsigned, unsigned) override { return &localizer; }
  void Update() override { ++updates; }

  LocGs_Data localizer{true};
  int updates = 0;
};

// Hands each client over to the caller and keeps a plain pointer to it for the expectations, which
// is valid only while the new owner keeps the client. The addresses asked for are recorded too.
class FakeUnitFactory : public IWifiSensorUnitFactory {
 public:
  std::unique_ptr<IWifiFusionClient> createFusionClient(const std::string& knownAddress, IFusionScreens*) override {
    expectedAt = knownAddress;
    // The client copies the answer flag, so changing it later affects the next client, not this
    // one. The clock is shared by reference and has to outlive the client.
    auto client = std::make_unique<FakeUnitFusion>(answers, clock);
    fusion = client.get();
    return client;
  }
  std::unique_ptr<IRadioManager> createRadioClient(const std::string& address) override {
    radiosAt = address;
    auto client = std::make_unique<FakeUnitRadios>();
    radios = client.get();
    return client;
  }

  ManualClock clock{100.0};
  bool answers = true;
  std::string expectedAt, radiosAt;
  FakeUnitFusion* fusion = nullptr;
  FakeUnitRadios* radios = nullptr;
};

}  // namespace

// The first-generation unit gives the sensor its fusion and its radios' records, and its radios
// become the hub's; a unit that does not answer is told to the user and leaves no radios behind.
TEST_F(FusionScreensTest, FirstGenerationUnitServesFusionAndRadios) {
  // Declared before the factory that points to it, so it is destroyed after it.
  FakeUnitFactory units;
  FlightStateIMUFactory unitFactory(&context, hub->driverServices(), &host, &units);
  config.set("S1", "configMode", "BRIMOLITH");
  config.set("S1", "brimolithAddress", "10.0.0.9");
  config.set("S1", "FallbackSpeed", "90");
  unitFactory.loadSetupFromIni(&config, "S1");
  {
    // The inner block ends this sensor's life, which is what must take the radios out of the hub
    // again. The client pointers in units are not to be used after it.
    std::unique_ptr<ISensor> sensor(unitFactory.Create());
    auto* imu = static_cast<FlightStateIMU*>(sensor.get());
    ASSERT_EQ(imu->getFusion(), units.fusion);
    EXPECT_EQ(units.expectedAt, "10.0.0.9");
    EXPECT_EQ(units.radiosAt, "10.0.0.7") << "the radios where the fusion client found the unit";
    EXPECT_GT(units.fusion->fallbackSpeed, 0.0);
    EXPECT_EQ(hub->getActiveRadioManager(), units.radios);
    EXPECT_EQ(imu->getData(ISensorData::ATTITUDE), &units.fusion->attitude);
    // The fusion does not offer this type, so the sensor has to fall through to the radios. The
    // glideslope, which neither offers, gives null.
    EXPECT_EQ(imu->getData(ISensorData::LOCALIZER), &units.radios->localizer);
    EXPECT_TRUE(imu->isDataTypeSupported(ISensorData::LOCALIZER));
    EXPECT_EQ(imu->getData(ISensorData::GLIDESLOPE), nullptr);
    imu->Update();
    EXPECT_EQ(units.radios->updates, 1);
  }
  EXPECT_EQ(hub->getActiveRadioManager(), nullptr);

  // Takes effect with the next Create(), which makes a new client. The sensor is still created,
  // but without a fusion.
  units.answers = false;
  std::unique_ptr<ISensor> sensor(unitFactory.Create());
  EXPECT_EQ(static_cast<FlightStateIMU*>(sensor.get())->getFusion(), nullptr);
  EXPECT_EQ(hub->getActiveRadioManager(), nullptr);
  EXPECT_TRUE(showsText(device->getGUIEnvironment()->getRootGUIElement(), L"Error: Brimolith not connected."));
}
