// The profile chooser and the sensor set-up screen drawn on OpenGL, kept as pictures in the build
// tree and checked by a few pixels.

#include "HubFixture.h"
#include "ScreenFakes.h"

#include "Brimolith2Config.h"
#include "Context.h"
#include "CustomConfig.h"
#include "ElektraSolarConfig.h"
#include "ExtGPSConfig.h"
#include "FlightSimulatorConfig.h"
#include "FlyBoxConfig.h"
#include "GDL90Config.h"
#include "GDL90WeatherTraffic.h"
#include "IProfileEnvironment.h"
#include "InternalGNSSConfig.h"
#include "InternalSensorConfig.h"
#include "LevilConfig.h"
#include "LogFileConfig.h"
#include "PilotAwareConfig.h"
#include "PositionSimulatorConfig.h"
#include "QuorvoVerovazaBrimolithConfig.h"
#include "TalosConfig.h"
#include "SensorConfigChooser.h"
#include "SensorSetupScreen.h"
#include "FlexibleFont.h"
#include "GLTestWindow.h"
#include "SharedGLWindowTest.h"
#include "TextLayoutCheck.h"
#include "profileIcon.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIListBox.h>
#include <ITexture.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Each test gets its own harness, context and hub, while the OpenGL window is shared by the whole
// suite. The context holds plain pointers into the harness and the fixture, so it may only be used
// between SetUp and TearDown.
class SensorScreensGLTest : public SharedGLWindowTest {
 public:
  // The pixel positions checked in ProfileChooser are absolute, so they hold for this window size
  // only.
  static void SetUpTestSuite() { openWindow(800, 480); }

 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body but still run TearDown, which copes
    // because resetting an empty unique_ptr does nothing.
    ASSERT_TRUE(window.ok());
    ui = std::make_unique<WidgetHarness>(window.device());
    hubContext.device = window.device();
    hubContext.eventHub = &events;
    hubContext.pathResolver = &mediaPaths;
    hubContext.recommendedButtonHeight = 40;
    hubContext.skin = ui->skin;
    hubContext.drawer = ui->skins->drawer.get();
    SensorHubServices hubServices;
    hubServices.paths = &mediaPaths;
    hub = std::make_unique<SensorManager>(hubServices);
    hub->addStandardDataFactories();
    // The order matters, because a factory's place in this list is its index: "LogFile" is 1 and
    // "GDL90 compatible device" is 6, the numbers SensorSetupScreenInBothViews stores as
    // FactoryIndex.
    for (const char* name : {"Vedurire VezuvuRevuzi", "LogFile", "UDP", "Flybox Autopilot + Sensors",
                             "FlightGear Flight Simulator", "XPlane Flight Simulator", "GDL90 compatible device"})
      hub->addSensorFactory(new ScriptedSensorFactory(name, {ISensorData::GPS, ISensorData::POSITION}));
  }
  // Once the harness is gone, hubContext.drawer points to a deleted object, so nothing may draw
  // through the context after this.
  void TearDown() override {
    hub.reset();
    ui.reset();
  }

  // Takes the peak of the pixels from x0 up to but not including x1, so a thin white line counts
  // even where the row is mostly dark. An empty range gives 0.
  int brightest(int y, int x0, int x1) const {
    int best = 0;
    for (int x = x0; x < x1; ++x) best = std::max(best, static_cast<int>(window.pixel(x, y).getLuminance()));
    return best;
  }
  // The mean brightness of a horizontal line of pixels.
  int brightness(int y, int x0, int x1) const {
    // The sum is an int, so each pixel's luminance is cut to a whole number as it is added: 119.7
    // counts as 119. The result can therefore lie slightly below the true mean.
    int sum = 0;
    for (int x = x0; x < x1; ++x) sum += window.pixel(x, y).getLuminance();
    // x1 must be greater than x0, as an empty range would divide by zero.
    return sum / (x1 - x0);
  }

  // Must stay declared before mediaPaths, whose initialiser asks it for its path; members are
  // initialised in the order of their declaration.
  TempDir tmp;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  // The window is only known to be usable in SetUp, so the context starts without a device and
  // gets it there.
  Context hubContext{nullptr};
  ScriptedEventHub events;
  CountingScreenHost host;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<SensorManager> hub;
};

// The chooser's run blocks until a button ends it, so the test acts from inside through
// host.onStep: it lets some steps pass, keeps a frame, then clicks the last settings button.
// Saving and pixel checks follow once run has returned.
TEST_F(SensorScreensGLTest, ProfileChooser) {
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"1. Flight Planning:");
  hub->getOverrideProfiles().addSensorConfigOverride(new PositionSimulatorConfig(hub.get(), nullptr));
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"2. Go Flying (no extra hardware):");
  hub->getOverrideProfiles().addSensorConfigOverride(new InternalGNSSConfig(hub.get(), nullptr));
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"3. Go Flying (with extra hardware):");
  hub->getOverrideProfiles().addSensorConfigOverride(new GDL90Config(hub.get(), nullptr));
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"4. Flight Review / Simulation / Other:");
  hub->getOverrideProfiles().addSensorConfigOverride(new LogFileConfig(hub.get(), nullptr));
  hub->getOverrideProfiles().addSensorConfigOverride(new FlightSimulatorConfig(hub.get(), nullptr));
  hub->getOverrideProfiles().addSensorConfigOverride(new CustomConfig(hub.get(), nullptr));
  SensorConfigChooser chooser(&hubContext, hub.get(), &host);
  // This is a static setting, so it belongs to no single chooser and stays set for the tests that
  // run later in the same process.
  SensorConfigChooser::setWelcomeIssued(true);
  IniFile config;
  // The count includes the null sensor at number 0, so "2" stands for one real sensor.
  config.set("", "SensorCount", "2");
  // The lambda refers to locals of this test and stays in the host, so the host must not step
  // again after the test body ends.
  host.onStep = [&](int step) {
    if (step < 3) return;
    window.keepFrame();  // the frame the chooser drew in its last step
    events.gui(gui::EGET_BUTTON_CLICKED, [&] { return chooser.getLastSettingsButton(); });
  };
  chooser.run(&config);
  ASSERT_TRUE(window.hasFrame());
  EXPECT_TRUE(window.save(artefactDir() + "/sensor-profile-chooser.png"));
  // The first tile's white icon stands out of the dark window in the first tile row.
  EXPECT_GT(brightest(115, 40, 120), 200);
  // The same row is measured over the 40 pixels from 200 to 239, this time by the mean: one bright
  // pixel does not fail the check, but a sum of 4800 or more does.
  EXPECT_LT(brightness(115, 200, 240), 120);
}

// The chooser as a first start shows it, both ways round, at the program's font size there: no
// button's or title's text is cut or runs over another (the profiles' names shrink to their tiles).
TEST(ProfileChooserGL, NoTextIsCutInEitherOrientation) {
  // Each orientation needs a window of its own size, so this test does without the fixture's
  // shared window and builds harness, context and hub anew on each pass.
  for (const auto& size : {irr::core::dimension2du(1280, 720), irr::core::dimension2du(720, 1280)}) {
    GLTestWindow window(size.Width, size.Height);
    // ASSERT leaves the whole test, so if the landscape window fails to open, the portrait one is
    // not tried.
    ASSERT_TRUE(window.ok());
    WidgetHarness ui(window.device());
    TempDir tmp;
    MediaAndDataPaths paths{sourceDir(), tmp.path()};
    ScriptedEventHub events;
    CountingScreenHost host;
    Context context(window.device());
    // Must come before the recommended button sizes are read below, since the font scale is worked
    // out from them. The fixture sets a fixed height of 40 instead.
    context.calculateScreenDependentParams();
    context.eventHub = &events;
    context.pathResolver = &paths;
    context.skin = ui.skin;
    context.drawer = ui.skins->drawer.get();
    const float scale = interfaceFontScale(*ui.font, context.getRecommendedButtonWidth(),
                                           context.getRecommendedButtonHeight(), 0);
    // Set before the chooser is made, so that its texts are laid out at this size and the report
    // measures what a user would see.
    ui.font->setDefaultScale(irr::core::vector2df(scale, scale));
    SensorHubServices hubServices;
    hubServices.paths = &paths;
    SensorManager hub(hubServices);
    hub.addStandardDataFactories();
    hub.getOverrideProfiles().addSensorConfigOverrideSection(L"1. Flight Planning:");
    hub.getOverrideProfiles().addSensorConfigOverride(new PositionSimulatorConfig(&hub, nullptr));
    hub.getOverrideProfiles().addSensorConfigOverrideSection(L"2. Go Flying (no extra hardware):");
    hub.getOverrideProfiles().addSensorConfigOverride(new InternalGNSSConfig(&hub, nullptr));
    hub.getOverrideProfiles().addSensorConfigOverrideSection(L"3. Go Flying (with extra hardware):");
    hub.getOverrideProfiles().addSensorConfigOverride(new GDL90Config(&hub, nullptr));
    hub.getOverrideProfiles().addSensorConfigOverride(new LevilConfig(&hub, nullptr));
    hub.getOverrideProfiles().addSensorConfigOverrideSection(L"4. Flight Review / Simulation / Other:");
    hub.getOverrideProfiles().addSensorConfigOverride(new LogFileConfig(&hub, nullptr));
    hub.getOverrideProfiles().addSensorConfigOverride(new CustomConfig(&hub, nullptr));
    SensorConfigChooser chooser(&context, &hub, &host);
    SensorConfigChooser::setWelcomeIssued(true);
    IniFile config;
    config.set("", "SensorCount", "2");
    // Stays empty until the layout has been checked. The check puts a space in front of its
    // findings, so a clean layout gives " " while a run that never reached step 3 leaves "", and
    // the comparison at the end fails for both a finding and a check that was skipped.
    std::string report;
    host.onStep = [&](int step) {
      if (step < 3) return;
      window.keepFrame();
      irr::gui::IGUIEnvironment* environment = window.device()->getGUIEnvironment();
      // Only the first check counts: the leading space makes the report non-empty, so later steps
      // do not overwrite it. It has to run before the click, while the chooser's elements are
      // still on the screen.
      if (report.empty()) report = " " + textLayoutReport(environment, environment->getRootGUIElement());
      events.gui(gui::EGET_BUTTON_CLICKED, [&] { return chooser.getLastSettingsButton(); });
    };
    chooser.run(&config);
    const std::string picture = "sensor-profile-chooser-" + std::to_string(size.Width) + "x" +
                                std::to_string(size.Height) + ".png";
    EXPECT_TRUE(window.save(artefactDir() + "/" + picture));
    EXPECT_EQ(report, " ") << "see " << picture;
  }
}

// Profiles probe the device's sensors while they are made; nothing else is asked here.
class SilentEnvironment : public IProfileEnvironment {
 public:
  // No list row has the index -1, so a profile that asks gets no valid choice.
  int chooseFromList(const std::wstring&, const std::vector<std::wstring>&) override { return -1; }
  void showMessage(const std::wstring&) override {}
  void showState(const std::wstring&) override {}
  // Leaves all four flags as the caller set them.
  void probeDeviceSensors(bool&, bool&, bool&, bool&) override {}
  bool connectFirstGenerationUnit() override { return false; }
};

// A profile whose icon file is missing shows the chooser's fallback gear instead of its picture.
TEST_F(SensorScreensGLTest, EveryProfileWithAnIconFileLoadsIt) {
  SilentEnvironment env;
  // The profiles keep a pointer to env, so env is declared first and is destroyed after them.
  std::unique_ptr<IConfigOverride> profiles[] = {
      std::make_unique<PositionSimulatorConfig>(hub.get(), &env),
      std::make_unique<InternalSensorConfig>(hub.get(), &env),
      std::make_unique<InternalGNSSConfig>(hub.get(), &env),
      std::make_unique<ExtGPSConfig>(&hubContext, hub.get(), &env, &host, nullptr),
      std::make_unique<GDL90Config>(hub.get(), &env),
      std::make_unique<GDL90WeatherTraffic>(hub.get(), &env),
      std::make_unique<LevilConfig>(hub.get(), &env),
      std::make_unique<PilotAwareConfig>(hub.get(), &env),
      std::make_unique<TalosConfig>(hub.get(), &env),
      std::make_unique<FlyBoxConfig>(hub.get(), &env),
      std::make_unique<QuorvoVerovazaBrimolithConfig>(hub.get(), &env),
      std::make_unique<Brimolith2Config>(hub.get(), &env),
      std::make_unique<ElektraSolarConfig>(hub.get(), &env),
      std::make_unique<FlightSimulatorConfig>(hub.get(), &env),
      std::make_unique<LogFileConfig>(hub.get(), &env),
  };
  for (const auto& profile : profiles) {
    const std::wstring caption = profile->getName();
    // Narrows each wide character to a char, which is enough for ASCII names; the result is used
    // only in the failure messages.
    const std::string name(caption.begin(), caption.end());
    video::ITexture* icon = profileIcon(window.driver(), *profile);
    // Fatal because the size check below dereferences the icon. The first profile without one
    // therefore ends the test, and those after it are not looked at.
    ASSERT_NE(icon, nullptr) << name;
    // Square, so that the tile does not distort it.
    EXPECT_EQ(icon->getOriginalSize().Width, icon->getOriginalSize().Height) << name;
  }
}

// Walks through both views in a single run: step 2 saves the simple view and switches over, step 4
// saves the advanced view and cancels. The step between them gives the new view time to be drawn.
TEST_F(SensorScreensGLTest, SensorSetupScreenInBothViews) {
  SensorSetupScreen screen(&hubContext, hub.get(), &host, nullptr);
  IniFile config;
  config.set("", "SensorCount", "3");
  config.set("S1", "FactoryName", "GDL90 compatible device");
  config.set("S1", "FactoryIndex", "6");
  config.set("S2", "FactoryName", "LogFile");
  config.set("S2", "FactoryIndex", "1");
  // A key "D" plus a data type's number holds the number of the sensor serving that type by
  // default, so type 0 is served by S1 here.
  config.set("", "D0", "1");
  const auto button = [&](const char* id) { return screen.getElement(id); };
  host.onStep = [&](int step) {
    if (step == 2) {
      window.keepFrame();
      EXPECT_TRUE(window.save(artefactDir() + "/sensor-setup-simple.png"));
      // Row 6 is the GDL90 factory, the seventh one added in SetUp. Irrlicht's setSelected only
      // moves the selection and sends no event to the screen.
      static_cast<gui::IGUIListBox*>(screen.getElement("lsens"))->setSelected(6);
      events.gui(gui::EGET_BUTTON_CLICKED, [&] { return button("beadvanced"); });
    }
    if (step == 4) {
      window.keepFrame();
      EXPECT_TRUE(window.save(artefactDir() + "/sensor-setup-advanced.png"));
      events.gui(gui::EGET_BUTTON_CLICKED, [&] { return button("bcancel"); });
    }
  };
  EXPECT_FALSE(screen.run(&config));
  ASSERT_TRUE(window.hasFrame());
  // The data-type list of the advanced view holds 25 rows, drawn over the grey background.
  const core::rect<s32> types = screen.getElement("lsensdata")->getAbsolutePosition();
  // Had the list not been drawn, its centre would still show the plain grey of the background. The
  // element can be asked for its position after the run because the screen object still exists.
  EXPECT_NE(window.pixel(types.getCenter().X, types.getCenter().Y), video::SColor(255, 128, 128, 128));
}

}  // namespace
