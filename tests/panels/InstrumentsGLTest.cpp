// The instruments drawn on OpenGL at stated values in the three skin modes, kept as pictures in the
// build tree, and checked by the pixels that matter: the horizon's angle at a set bank, the
// pointers' and markers' directions, and the failure flag while a value is missing.

#include "Altimeter.h"
#include "AttitudeIndicator.h"
#include "BatteryPanel.h"
#include "Compass.h"
#include "Context.h"
#include "InstrumentFixture.h"
#include "SharedGLWindowTest.h"
#include "mathUtils.h"

#include <cmath>
#include <functional>

using namespace irr;

namespace {

constexpr int side = 220;

class InstrumentsGLTest : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(4 * side, side); }

 protected:
  InstrumentsGLTest() : instruments(tmp.file("BAT0")) {}

  void SetUp() override {
    ASSERT_TRUE(window.ok());
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    ui = std::make_unique<WidgetHarness>(window.device(), Skin::DARK);
    context = std::make_unique<Context>(window.device());
    context->pathResolver = &paths;
    context->skin = ui->skin;
    context->drawer = ui->skins->drawer.get();
    context->font = ui->font;
    context->sensorManager = instruments.hub.get();
  }
  void TearDown() override {
    context.reset();
    ui.reset();
  }

  // The square of instrument k of the row.
  static core::rect<int> square(int k) { return core::rect<int>(k * side, 0, (k + 1) * side, side); }

  void drawFrame(Skin::Mode mode, const std::function<void()>& draw) {
    ui->skin->setMode(mode);
    window.beginFrame(ui->skin->getBackgroundColor());
    draw();
    window.endFrame();
  }

  // The pixel at r (a share of the side) from the centre of square k, degrees clockwise from the top.
  video::SColor at(int k, double r, double degrees) const {
    const double a = degrees / DEGREES_PER_RADIAN;
    const core::vector2d<int> c = square(k).getCenter();
    return window.pixel(c.X + static_cast<int>(std::lround(r * side * std::sin(a))),
                        c.Y - static_cast<int>(std::lround(r * side * std::cos(a))));
  }
  static bool isSky(video::SColor c) { return c.getBlue() > c.getRed() + 60; }
  static bool isGround(video::SColor c) { return c.getRed() > c.getBlue() + 40 && c.getGreen() < 150; }
  static bool isLight(video::SColor c) { return c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 180; }
  static bool isDark(video::SColor c) { return c.getRed() < 90 && c.getGreen() < 90 && c.getBlue() < 90; }
  static bool isOrange(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 80 && c.getGreen() < 180 && c.getBlue() < 60; }
  static bool isPink(video::SColor c) { return c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() > 200; }
  static bool isFlagRed(video::SColor c) { return c.getRed() > 180 && c.getGreen() < 70 && c.getBlue() < 70; }

  void attitude(double pitchDegrees, double rollDegrees) {
    // The bank alone or the pitch alone; the matrices turn the frame, hence the signs.
    Matrix3x3 m = rollDegrees != 0 ? createRollMatrix(-rollDegrees / DEGREES_PER_RADIAN)
                                   : createPitchMatrix(-pitchDegrees / DEGREES_PER_RADIAN);
    instruments.sensor->set(new Attitude_Data(m));
  }

  TempDir tmp;
  HomePaths paths{tmp.path()};
  ManualClock clock{100.0};
  InstrumentHub instruments;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<Context> context;
};

TEST_F(InstrumentsGLTest, EachInstrumentInTheThreeSkinModes) {
  attitude(0, 20);
  instruments.sensor->set(new Heading_Data(30, 0));
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
  instruments.freshRecords();
  setBattery(tmp, clock, *instruments.hub, "60", "Charging");
  instruments.freshRecords();
  const struct {
    Skin::Mode mode;
    const char* name;
  } modes[] = {{Skin::DARK, "dark"}, {Skin::LIGHT, "light"}, {Skin::MODERN_DARK, "modern-dark"}};
  for (const auto& m : modes) {
    ui->skin->setMode(m.mode);
    AttitudeIndicator indicator(context.get());
    Compass compass(context.get());
    Altimeter altimeter(context.get(), false);
    BatteryPanel battery(context.get(), true);
    drawFrame(m.mode, [&] {
      indicator.render(square(0));
      compass.render(square(1));
      altimeter.render(square(2));
      battery.render(core::rect<int>(3 * side, side / 4, 4 * side, 3 * side / 4));
    });
    window.save(artefactDir() + "/instruments-" + m.name + ".png");
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(isFlagRed(at(k, 0.3, 315))) << m.name << " " << k;
    // The bezel's shading is left out in Modern Dark: there the rim shows the bezel's tint alone.
    const bool shaded = window.pixel(side / 2, side / 2 - static_cast<int>(0.44 * side)) != ui->skin->getBackgroundColor();
    EXPECT_EQ(shaded, m.mode != Skin::MODERN_DARK) << m.name;
  }
}

TEST_F(InstrumentsGLTest, TheHorizonTurnsWithTheBank) {
  // Right of the centre and a little above it, and the mirrored point: level flight puts the
  // first in the sky and the second on the ground. A bank to the right raises the horizon's right
  // end, 0.115 of the side at their distance, which swaps both; a bank to the left swaps neither.
  const double r = std::hypot(0.2, 0.08);
  const double right = 90 - std::atan2(0.08, 0.2) * DEGREES_PER_RADIAN;
  const double left = right + 180;
  const struct {
    double roll;
    bool rightIsSky, leftIsSky;
  } cases[] = {{0, true, false}, {30, false, true}, {-30, true, false}};
  for (const auto& c : cases) {
    attitude(0, c.roll);
    instruments.freshRecords();
    AttitudeIndicator indicator(context.get());
    drawFrame(Skin::DARK, [&] { indicator.render(square(0)); });
    EXPECT_EQ(isSky(at(0, r, right)), c.rightIsSky) << c.roll;
    EXPECT_EQ(isGround(at(0, r, right)), !c.rightIsSky) << c.roll;
    EXPECT_EQ(isSky(at(0, r, left)), c.leftIsSky) << c.roll;
    EXPECT_EQ(isGround(at(0, r, left)), !c.leftIsSky) << c.roll;
  }
  // Nose up by 30 degrees: the horizon sits 0.21 of the side below the centre, sky above it.
  attitude(30, 0);
  instruments.freshRecords();
  AttitudeIndicator indicator(context.get());
  drawFrame(Skin::DARK, [&] { indicator.render(square(0)); });
  window.save(artefactDir() + "/instruments-attitude-pitch-up.png");
  EXPECT_TRUE(isSky(at(0, 0.18, 150)));
  EXPECT_TRUE(isGround(at(0, 0.25, 160)));
}

TEST_F(InstrumentsGLTest, ThePointersAndMarkersPointWhereTheValuesSay) {
  // 2750: the 100 pointer at 270 degrees, the 1000 pointer at 99, the 10000 pointer at 9.9.
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
  instruments.sensor->set(new Heading_Data(90, 0));
  instruments.freshRecords();
  Altimeter altimeter(context.get(), true);
  Compass compass(context.get());
  drawFrame(Skin::DARK, [&] {
    altimeter.render(square(2));
    compass.render(square(1));
  });
  window.save(artefactDir() + "/instruments-pointers.png");
  EXPECT_TRUE(isLight(at(2, 0.18, 270)));
  EXPECT_TRUE(isLight(at(2, 0.17, 99)));
  for (double degrees : {0.0, 45.0, 180.0, 225.0}) EXPECT_TRUE(isDark(at(2, 0.18, degrees))) << degrees;
  // Heading 90: the user's marker at north lies to the left.
  EXPECT_TRUE(isOrange(at(1, 0.38, 270)));
  EXPECT_FALSE(isOrange(at(1, 0.38, 0)));

  // A touch to the right of the card puts the marker there.
  EXPECT_FALSE(compass.processEvent(SEvent{[] {
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
    e.MouseInput.X = side + side - 10;
    e.MouseInput.Y = side / 2;
    return e;
  }()}));
  drawFrame(Skin::DARK, [&] { compass.render(square(1)); });
  EXPECT_TRUE(isOrange(at(1, 0.38, 90)));
  EXPECT_FALSE(isOrange(at(1, 0.38, 270)));
}

TEST_F(InstrumentsGLTest, WithoutCurrentValuesEachInstrumentShowsItsFlag) {
  instruments.sensor->set(new Heading_Data(0, 0));
  instruments.sensor->set(new Altitude_Data());
  attitude(0, 0);
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"never updated", [this] { instruments.sensor->updatedMs = 0; }},
      {"wrong", [this] {
         instruments.freshRecords();
         instruments.sensor->warning = ISensor::WRONG;
       }},
      {"stale", [this] {
         instruments.freshRecords();
         clock.advanceSecs(6);
       }},
  };
  for (const auto& c : cases) {
    c.spoil();
    AttitudeIndicator indicator(context.get());
    Compass compass(context.get());
    Altimeter altimeter(context.get(), false);
    drawFrame(Skin::DARK, [&] {
      indicator.render(square(0));
      compass.render(square(1));
      altimeter.render(square(2));
    });
    for (int k = 0; k < 3; ++k) {
      // The flag's box lies over the centre, its name in the middle; its cross reaches towards the
      // corners.
      EXPECT_TRUE(isFlagRed(at(k, 0.17, 90))) << c.name << " " << k;
      EXPECT_TRUE(isFlagRed(at(k, 0.3, 315))) << c.name << " " << k;
    }
  }
  window.save(artefactDir() + "/instruments-failure-flags.png");
}

// Without battery information the panel says so in words instead of leaving its place empty.
TEST_F(InstrumentsGLTest, ADeviceWithoutABatterySaysSo) {
  const core::rect<int> rect(3 * side, side / 4, 4 * side, 3 * side / 4);
  BatteryPanel battery(context.get(), false);
  drawFrame(Skin::DARK, [&] { battery.render(rect); });
  window.save(artefactDir() + "/instruments-no-battery.png");
  int lit = 0;
  for (int y = rect.UpperLeftCorner.Y; y < rect.LowerRightCorner.Y; ++y)
    for (int x = rect.UpperLeftCorner.X; x < rect.LowerRightCorner.X; ++x) lit += isLight(window.pixel(x, y)) ? 1 : 0;
  EXPECT_GT(lit, 50);
}

TEST_F(InstrumentsGLTest, TheBatteryIsFilledInTheColourOfItsCharge) {
  setBattery(tmp, clock, *instruments.hub, "30", "Discharging");
  const core::rect<int> rect(3 * side, side / 4, 4 * side, 3 * side / 4);
  BatteryPanel battery(context.get(), false);
  drawFrame(Skin::DARK, [&] { battery.render(rect); });
  window.save(artefactDir() + "/instruments-battery-30.png");
  const int middle = rect.getCenter().Y;
  const video::SColor filled = window.pixel(rect.UpperLeftCorner.X + rect.getWidth() / 8, middle);
  const video::SColor unfilled = window.pixel(rect.UpperLeftCorner.X + rect.getWidth() * 3 / 4, middle);
  EXPECT_GT(filled.getRed(), 150u);
  EXPECT_LT(filled.getGreen(), filled.getRed() * 2 / 3);
  EXPECT_LT(filled.getBlue(), 60u);
  EXPECT_TRUE(isLight(unfilled));

  // Supplied levels in Modern Dark: one bar each, in its warning colour or blended by its charge.
  instruments.hub->setOverrideBatteryLevels({0.9f, 0.9f, 0.9f});
  instruments.hub->setOverrideBatteryWarningLevels({ISensor::WRONG, ISensor::GOOD});
  drawFrame(Skin::MODERN_DARK, [&] { battery.render(rect); });
  window.save(artefactDir() + "/instruments-battery-levels.png");
  const int x = rect.UpperLeftCorner.X + rect.getWidth() / 4;
  std::vector<video::SColor> bars;
  for (int y = rect.UpperLeftCorner.Y; y < rect.LowerRightCorner.Y; ++y) {
    const video::SColor c = window.pixel(x, y);
    const bool bar = c.getBlue() < 100 && (c.getRed() > 200 || c.getGreen() > 200);
    if (bar && (bars.empty() || bars.back() != c)) bars.push_back(c);
  }
  ASSERT_GE(bars.size(), 3u);
  EXPECT_TRUE(bars.front().getRed() > 200 && bars.front().getGreen() < 60);
  EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](video::SColor c) { return c.getGreen() > 200 && c.getRed() < 60; }));
  EXPECT_TRUE(bars.back().getRed() > 40 && bars.back().getGreen() > 200);
  instruments.hub->setOverrideBatteryLevels({});
}

}  // namespace
