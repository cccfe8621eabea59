// The installation calibration drawn on OpenGL in both orientations, kept as pictures in the build
// tree and checked by a few pixels: the cockpit photograph around the device's model, the model
// turned by the angles, and the two instruments.

#include "HubFixture.h"
#include "ScreenFakes.h"
#include "ScreenGLTest.h"

#include "CalibratedSensor.h"
#include "CalibrationScreen.h"
#include "Context.h"
#include "FakeSensorFusion.h"
#include "SensorHubAutopilotHost.h"

#include <IGUIElement.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace irr;

namespace {

bool isSkyBlue(video::SColor c) { return c.getBlue() > c.getRed() + 40; }
bool isEarthBrown(video::SColor c) { return c.getRed() > c.getBlue() + 50 && c.getGreen() > c.getBlue(); }
bool isSymbolYellow(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 140 && c.getBlue() < 90; }

class CalibrationScreenGLTest : public ScreenGLTest {
 public:
  static void SetUpTestSuite() { openWindow(960, 540); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    openScreen(&mediaPaths);
    const core::dimension2du size = window.driver()->getScreenSize();
    context.portrait = size.Height > size.Width;
    SensorHubServices hubServices;
    hubServices.paths = context.pathResolver;
    hub = std::make_unique<SensorManager>(hubServices);
    hub->addStandardDataFactories();
    autopilot = std::make_unique<SensorHubAutopilotHost>(&hub->getAutopilotSource());
    sensor = std::make_unique<CalibratedSensor>(&context, autopilot.get(), &factory, hub->driverServices(), &host, &fusion);
    sensor->enableExtraButton(L"GNSS & Flarm");
    sensor->setShowAutopilotSettings(true);
  }
  void TearDown() override {
    sensor.reset();
    autopilot.reset();
    hub.reset();
    ui.reset();
  }

  video::SColor pixelAt(const core::rect<s32>& area, double x, double y) const {
    return window.pixel(area.UpperLeftCorner.X + static_cast<int>(x * area.getWidth()),
                        area.UpperLeftCorner.Y + static_cast<int>(y * area.getHeight()));
  }
  // Pixels of the square that differ from its upper-left corner, a share of all.
  double drawnShare(const core::rect<s32>& square) const {
    const video::SColor corner = window.pixel(square.UpperLeftCorner.X, square.UpperLeftCorner.Y);
    int differing = 0;
    for (s32 y = square.UpperLeftCorner.Y; y < square.LowerRightCorner.Y; y += 2)
      for (s32 x = square.UpperLeftCorner.X; x < square.LowerRightCorner.X; x += 2)
        differing += window.pixel(x, y) != corner;
    return 4.0 * differing / square.getArea();
  }

  // Runs the calibration; after the first frames the level picture is kept and checked, then the
  // fusion's roll becomes 90 degrees and the turned picture is kept and checked; OK ends it.
  void expectLevelAndRolledPictures(const std::string& name) {
    const CalibrationScreen& screen = *sensor->getCalibrationScreen();
    const core::rect<s32> tablet = screen.getTabletArea();
    host.onStep = [&](int step) {
      if (step == 3) {
        window.keepFrame();
        EXPECT_TRUE(window.save(artefactDir() + "/calibration-" + name + ".png"));
        // The photograph's sky beside the model, the model's screen: its horizon and symbol.
        EXPECT_TRUE(isSkyBlue(pixelAt(tablet, 0.85, 0.12))) << name;
        EXPECT_TRUE(isSymbolYellow(pixelAt(tablet, 0.5, 0.5))) << name;
        EXPECT_TRUE(isSkyBlue(pixelAt(tablet, 0.5, 0.4))) << name;
        EXPECT_TRUE(isEarthBrown(pixelAt(tablet, 0.5, 0.6))) << name;
        EXPECT_GT(drawnShare(screen.getAttitudeArea()), 0.3) << name;
        EXPECT_GT(drawnShare(screen.getCompassArea()), 0.3) << name;
        fusion.installation.set(0, 0, 90);
      }
      if (step == 6) {
        window.keepFrame();
        EXPECT_TRUE(window.save(artefactDir() + "/calibration-" + name + "-rolled.png"));
        // The horizon stands upright: sky on one side of the symbol, earth on the other.
        const video::SColor left = pixelAt(tablet, 0.5 - 0.06 * tablet.getHeight() / tablet.getWidth(), 0.5);
        const video::SColor right = pixelAt(tablet, 0.5 + 0.06 * tablet.getHeight() / tablet.getWidth(), 0.5);
        EXPECT_TRUE((isSkyBlue(left) && isEarthBrown(right)) || (isEarthBrown(left) && isSkyBlue(right))) << name;
        EXPECT_FALSE(isSkyBlue(pixelAt(tablet, 0.5, 0.4)) && isEarthBrown(pixelAt(tablet, 0.5, 0.6))) << name;
        events.gui(gui::EGET_BUTTON_CLICKED, [this] { return sensor->getCalibrationScreen()->getElement("okBut"); });
      }
    };
    EXPECT_TRUE(sensor->OnCalibrate());
    EXPECT_EQ(fusion.events.back().event, ISensorFusion::SAVE_INSTALLATION);
  }

  TempDir tmp;
  MediaAndDataPaths mediaPaths{sourceDir(), tmp.path()};
  CountingScreenHost host;
  ScriptedSensorFactory factory{"calibrated", {}};
  FakeSensorFusion fusion;
  std::unique_ptr<SensorManager> hub;
  std::unique_ptr<SensorHubAutopilotHost> autopilot;
  std::unique_ptr<CalibratedSensor> sensor;
};

class CalibrationScreenPortraitGLTest : public CalibrationScreenGLTest {
 public:
  static void SetUpTestSuite() { openWindow(540, 960); }
};

}  // namespace

TEST_F(CalibrationScreenGLTest, ShowsTheModelOverTheCockpitTurnedByTheAngles) {
  expectLevelAndRolledPictures("landscape");
}

TEST_F(CalibrationScreenPortraitGLTest, ShowsTheModelOverTheCockpitTurnedByTheAngles) {
  expectLevelAndRolledPictures("portrait");
}
