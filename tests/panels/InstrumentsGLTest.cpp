// The instruments drawn on OpenGL at stated values in the three skin modes, kept as pictures in the
// build tree, and checked by the pixels that matter: the horizon's angle at a set bank, the
// pointers' and markers' directions, and the failure flag while a value is missing.

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altimeter.h"
#include "gaugeGeometry.h"
#include "AttitudeIndicator.h"
#include "BatteryPanel.h"
#include "Compass.h"
#include "Context.h"
#include "BarPanel.h"
#include "GMeter.h"
#include "GroundSpeed_Data.h"
#include "OneSegmentPanel.h"
#include "InstrumentFixture.h"
#include "SharedGLWindowTest.h"
#include "SlipIndicator.h"
#include "SpeedIndicator.h"
#include "TextPanel.h"
#include "TurnRateIndicator.h"
#include "TurnRate_Data.h"
#include "VerticalSpeedIndicator.h"
#include "VerticalSpeed_Data.h"
#include "WarningLamp.h"
#include "instrumentScales.h"
#include "mathUtils.h"
#include "units.h"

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
    hubOnly.sensors = instruments.hub.get();
    hubOnly.battery = instruments.hub.get();
    hubOnly.pushed = &instruments.hub->getPushedValues();
  }
  void TearDown() override {
    context.reset();
    ui.reset();
  }

  // The square of instrument k of the row.
  static core::rect<int> square(int k) { return core::rect<int>(k * side, 0, (k + 1) * side, side); }

  void drawFrame(Skin::Mode mode, const std::function<void()>& draw) {
    ui->skin->setMode(mode);
    // As the program's frame: the hub's step copies the flight data, then the instruments draw.
    instruments.capture();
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

  // The hub's filtered vertical speed settles at the rate the records give.
  void climb(double metresPerSecond) {
    for (uint32_t k = 1; k <= 200; ++k) {
      instruments.sensor->set(new VerticalSpeed_Data(metresPerSecond, k));
      clock.advanceMs(100);
      instruments.hub->Update();
    }
  }

  // The flight instruments' values: 130 kt (the scale's middle), 1500 ft/min, 3 deg/s to the
  // right with the acceleration wholly sideways, which the g-meter reads as 0 g.
  void flightValues() {
    climb(1500 * units::METRES_PER_FOOT / 60);
    *instruments.sensor->set(new AirSpeed_Data()) = AirSpeed_Data(130, 10);
    *instruments.sensor->set(new TurnRate_Data()) = TurnRate_Data(3, 10);
    instruments.sensor->set(new Acceleration_Data())->x = 9.81;
    instruments.freshRecords();
  }

  TempDir tmp;
  HomePaths paths{tmp.path()};
  ManualClock clock{100.0};
  InstrumentHub instruments;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<Context> context;
  // The instruments use the hub alone.
  PanelServices hubOnly;
  const PanelServices* uses() const { return &hubOnly; }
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
    AttitudeIndicator indicator(context.get(), uses(), &instruments.flight);
    Compass compass(context.get(), uses(), &instruments.flight);
    Altimeter altimeter(context.get(), uses(), &instruments.flight, false);
    BatteryPanel battery(context.get(), uses(), true);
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
    AttitudeIndicator indicator(context.get(), uses(), &instruments.flight);
    drawFrame(Skin::DARK, [&] { indicator.render(square(0)); });
    EXPECT_EQ(isSky(at(0, r, right)), c.rightIsSky) << c.roll;
    EXPECT_EQ(isGround(at(0, r, right)), !c.rightIsSky) << c.roll;
    EXPECT_EQ(isSky(at(0, r, left)), c.leftIsSky) << c.roll;
    EXPECT_EQ(isGround(at(0, r, left)), !c.leftIsSky) << c.roll;
  }
  // Nose up by 30 degrees: the horizon sits 0.21 of the side below the centre, sky above it.
  attitude(30, 0);
  instruments.freshRecords();
  AttitudeIndicator indicator(context.get(), uses(), &instruments.flight);
  drawFrame(Skin::DARK, [&] { indicator.render(square(0)); });
  window.save(artefactDir() + "/instruments-attitude-pitch-up.png");
  EXPECT_TRUE(isSky(at(0, 0.18, 150)));
  EXPECT_TRUE(isGround(at(0, 0.25, 160)));
}

// What the dials write keeps clear of their numerals: the altimeter's source ("GPS/GNSS" without
// a pressure) stands between the middle and the numerals, within two fifths of the face's radius
// either side, written smaller where it needs to be, not across the 7 and the 3.
TEST_F(InstrumentsGLTest, TheAltimetersSourceStaysClearOfItsNumerals) {
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
  instruments.freshRecords();
  instruments.capture();
  ASSERT_EQ(instruments.flight.derived().altimeterSetting, L"GPS/GNSS");
  Altimeter altimeter(context.get(), uses(), &instruments.flight, false);
  drawFrame(Skin::DARK, [&] { altimeter.render(square(2)); });
  window.save(artefactDir() + "/instruments-altimeter-source.png");
  const core::rect<int>& text = altimeter.getSettingArea();
  ASSERT_GT(text.getWidth(), 0);
  const core::vector2di centre = square(2).getCenter();
  const int radius = gaugeGeometry(square(2)).face.Width / 2;
  EXPECT_LE(std::abs(text.UpperLeftCorner.X - centre.X), 2 * radius / 5 + 1);
  EXPECT_LE(std::abs(text.LowerRightCorner.X - centre.X), 2 * radius / 5 + 1);
  EXPECT_GT(text.UpperLeftCorner.Y, centre.Y);
  EXPECT_LT(text.LowerRightCorner.Y, centre.Y + radius / 2);
}

// Under its flag the altimeter names no source: the name would stand on the flag's "ALT".
TEST_F(InstrumentsGLTest, UnderItsFlagTheAltimeterNamesNoSource) {
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
  instruments.freshRecords();
  instruments.capture();
  ASSERT_EQ(instruments.flight.derived().altimeterSetting, L"GPS/GNSS");
  clock.advanceSecs(6);
  Altimeter altimeter(context.get(), uses(), &instruments.flight, false);
  drawFrame(Skin::DARK, [&] { altimeter.render(square(2)); });
  window.save(artefactDir() + "/instruments-altimeter-flag-source.png");
  EXPECT_EQ(altimeter.getSettingArea().getWidth(), 0);
  EXPECT_TRUE(isFlagRed(at(2, 0.17, 90)));
}

TEST_F(InstrumentsGLTest, ThePointersAndMarkersPointWhereTheValuesSay) {
  // 2750: the 100 pointer at 270 degrees, the 1000 pointer at 99, the 10000 pointer at 9.9.
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
  instruments.sensor->set(new Heading_Data(90, 0));
  instruments.freshRecords();
  Altimeter altimeter(context.get(), uses(), &instruments.flight, true);
  Compass compass(context.get(), uses(), &instruments.flight);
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
  instruments.sensor->set(new Altitude_Data())->altitude = 2750;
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
    AttitudeIndicator indicator(context.get(), uses(), &instruments.flight);
    Compass compass(context.get(), uses(), &instruments.flight);
    Altimeter altimeter(context.get(), uses(), &instruments.flight, false);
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
    // The altimeter's pointers give no reading under the flag (the 100 pointer stood at 270).
    EXPECT_FALSE(isLight(at(2, 0.18, 270))) << c.name;
  }
  window.save(artefactDir() + "/instruments-failure-flags.png");
}

// Without battery information the panel says so in words instead of leaving its place empty.
TEST_F(InstrumentsGLTest, ADeviceWithoutABatterySaysSo) {
  const core::rect<int> rect(3 * side, side / 4, 4 * side, 3 * side / 4);
  BatteryPanel battery(context.get(), uses(), false);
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
  BatteryPanel battery(context.get(), uses(), false);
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
  instruments.hub->getPushedValues().setOverrideBatteryLevels({0.9f, 0.9f, 0.9f});
  instruments.hub->getPushedValues().setOverrideBatteryWarningLevels({ISensor::WRONG, ISensor::GOOD});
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
  instruments.hub->getPushedValues().setOverrideBatteryLevels({});
}

// The speed indicator, vertical speed indicator, turn coordinator and g-meter in the first four
// squares; withTexts false leaves their numbers out.
struct FlightRow {
  FlightRow(Context* context, const PanelServices* services, const FlightData* flight, bool withTexts)
      : speed(context, services, flight, speedScaleOfProfile(nullptr), 1.0, 20),
        vsi(context, services, flight, !withTexts),
        turn(context, services, flight, withTexts),
        meter(context, services, flight, !withTexts) {}
  void render(const std::function<core::rect<int>(int)>& square) {
    speed.render(square(0));
    vsi.render(square(1));
    turn.render(square(2));
    meter.render(square(3));
  }
  SpeedIndicator speed;
  VerticalSpeedIndicator vsi;
  TurnRateIndicator turn;
  GMeter meter;
};

// The flight instruments in a row, the slip indicator over the whole width, in each skin mode.
TEST_F(InstrumentsGLTest, EachFlightInstrumentInTheThreeSkinModes) {
  flightValues();
  const struct {
    Skin::Mode mode;
    const char* name;
  } modes[] = {{Skin::DARK, "dark"}, {Skin::LIGHT, "light"}, {Skin::MODERN_DARK, "modern-dark"}};
  for (const auto& m : modes) {
    ui->skin->setMode(m.mode);
    FlightRow row(context.get(), uses(), &instruments.flight, true);
    SlipIndicator slip(context.get(), uses(), &instruments.flight, true,
                       video::SColor(255, 255, 255, 255), video::SColor(255, 90, 90, 100));
    drawFrame(m.mode, [&] { row.render(square); });
    window.save(artefactDir() + "/instruments-flight-" + m.name + ".png");
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(isFlagRed(at(k, 0.3, 315))) << m.name << " " << k;
    const bool shaded = window.pixel(side / 2, side / 2 - static_cast<int>(0.44 * side)) != ui->skin->getBackgroundColor();
    EXPECT_EQ(shaded, m.mode != Skin::MODERN_DARK) << m.name;
    drawFrame(m.mode, [&] { slip.render(core::rect<int>(0, 0, 4 * side, side)); });
    window.save(artefactDir() + "/instruments-slip-" + m.name + ".png");
  }
}

// Each needle where its scale puts the value: 130 kt at 180 degrees, 1500 ft/min at 12 o'clock,
// 0 g at 9 o'clock; the turn coordinator's right wing 20 degrees down at 3 deg/s with the ball to
// the right; the slip indicator's marker 84 of 747 right of its middle.
TEST_F(InstrumentsGLTest, TheFlightInstrumentsPointWhereTheirValuesSay) {
  flightValues();
  FlightRow row(context.get(), uses(), &instruments.flight, false);
  drawFrame(Skin::DARK, [&] { row.render(square); });
  window.save(artefactDir() + "/instruments-flight-pointers.png");
  const struct {
    int k;
    double needle;
    std::vector<double> elsewhere;
  } needles[] = {{0, 180, {0, 90, 270}}, {1, 0, {270, 135}}, {3, 270, {0, 180, 300}}};
  for (const auto& n : needles) {
    EXPECT_TRUE(isLight(at(n.k, 0.18, n.needle))) << n.k;
    for (double degrees : n.elsewhere) EXPECT_TRUE(isDark(at(n.k, 0.18, degrees))) << n.k << " at " << degrees;
  }
  EXPECT_TRUE(isLight(at(2, 0.25, 110)));
  EXPECT_TRUE(isLight(at(2, 0.25, 290)));
  EXPECT_FALSE(isLight(at(2, 0.25, 90)));
  EXPECT_FALSE(isLight(at(2, 0.25, 270)));
  // The ball lies below the centre, 0.2765 of the side to the right, dark on the light tube.
  const double ballDown = 150.0 / 512 * 0.839344262295082;
  const core::vector2d<int> c = square(2).getCenter();
  const int tubeY = c.Y + static_cast<int>(ballDown * side);
  EXPECT_TRUE(isDark(window.pixel(c.X + static_cast<int>(0.2765 * side), tubeY)));
  EXPECT_TRUE(isLight(window.pixel(c.X, tubeY)));
  EXPECT_TRUE(isLight(window.pixel(c.X - static_cast<int>(0.2765 * side), tubeY)));

  SlipIndicator slip(context.get(), uses(), &instruments.flight, false,
                     video::SColor(255, 255, 255, 255), video::SColor(255, 90, 90, 100));
  const core::rect<int> wide(0, 0, 4 * side, side);
  drawFrame(Skin::DARK, [&] { slip.render(wide); });
  window.save(artefactDir() + "/instruments-slip-pointers.png");
  const SlipArea area = slipArea(wide.getWidth(), wide.getHeight(), SLIP_ASPECT);
  const int offset = slipTurnOffset(3, area.width);
  const int markerY = side - area.mv - static_cast<int>(area.height * 0.45) / 2;
  const auto darkAround = [&](int x) {
    for (int dx = -3; dx <= 3; ++dx)
      if (isDark(window.pixel(x + dx, markerY))) return true;
    return false;
  };
  EXPECT_TRUE(darkAround(wide.getWidth() / 2 + offset));
  EXPECT_FALSE(darkAround(wide.getWidth() / 2 - offset));
  // The ball, wholly to the right: its left edge at the middle plus half the area's width, less
  // half the ball.
  EXPECT_FALSE(isDark(window.pixel(wide.getWidth() / 2, area.mv + static_cast<int>(area.height * 0.45) / 2)));
}

// Under its flag an instrument gives no reading: the speed, vertical-speed and g needles that
// stood where the values put them are gone, and the turn coordinator's wings rest level.
TEST_F(InstrumentsGLTest, WithoutCurrentValuesEachFlightInstrumentShowsItsFlag) {
  flightValues();
  clock.advanceSecs(6);
  FlightRow row(context.get(), uses(), &instruments.flight, true);
  drawFrame(Skin::DARK, [&] { row.render(square); });
  window.save(artefactDir() + "/instruments-flight-failure-flags.png");
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(isFlagRed(at(k, 0.3, 315))) << k;
  EXPECT_FALSE(isLight(at(0, 0.18, 180))) << "the speed needle at 130 kt";
  EXPECT_FALSE(isLight(at(1, 0.18, 0))) << "the vertical speed needle at 1500 ft/min";
  EXPECT_FALSE(isLight(at(3, 0.18, 270))) << "the g needle at 0 g";
  EXPECT_FALSE(isLight(at(2, 0.25, 290))) << "the left wing up at 3 deg/s";
  EXPECT_TRUE(isLight(at(2, 0.25, 270))) << "the wings level";
  SlipIndicator slip(context.get(), uses(), &instruments.flight, true,
                     video::SColor(255, 255, 255, 255), video::SColor(255, 90, 90, 100));
  drawFrame(Skin::DARK, [&] { slip.render(core::rect<int>(0, 0, 4 * side, side)); });
  // The flag's box over the middle of the instrument's area, beside its name.
  EXPECT_TRUE(isFlagRed(window.pixel(2 * side + side / 10, side / 2)));
}

// The warning lamp, two one-value displays, a text panel and a bar panel in each skin mode: the
// lamp green for good sensors, the tiles in their colour with their texts, the text in its level's
// colour and the bars filled to their shares in their levels' colours.
TEST_F(InstrumentsGLTest, TheValuePanelsInTheThreeSkinModes) {
  instruments.sensor->set(new Attitude_Data());
  instruments.sensor->set(new GroundSpeed_Data())->groundSpeed = 112;
  instruments.freshRecords();
  instruments.hub->Update();
  RPCSensorAPI::GenericValues& values = instruments.hub->getPushedValues().getExtraData();
  values.singleValues["bat"] = {"12.6 V", 1};
  values.multiValues["cells"] = {{1.0f, "4.1", 0}, {0.5f, "3.7", 1}, {0.0f, "3.1", 2}};
  const core::rect<int> bars(3 * side, 0, 4 * side, side);
  const struct {
    Skin::Mode mode;
    const char* name;
  } modes[] = {{Skin::DARK, "dark"}, {Skin::LIGHT, "light"}, {Skin::MODERN_DARK, "modern-dark"}};
  for (const auto& m : modes) {
    ui->skin->setMode(m.mode);
    WarningLamp lamp(context.get(), uses(), &instruments.flight, WarningLamp::DEFAULTSENSORS, false, false);
    OneSegmentPanel speed(context.get(), uses(), &instruments.flight, nullptr, video::SColor(255, 0, 0, 128),
                          OneSegmentPanel::GROUNDSPEED, true, true, false, false);
    OneSegmentPanel time(context.get(), uses(), &instruments.flight, nullptr, video::SColor(255, 0, 0, 128),
                         OneSegmentPanel::UTC, true, false, false, false);
    TextPanel text(context.get(), uses(), L"Bat: ", "bat");
    BarPanel bar(context.get(), uses(), {L"C1", L"C2", L"C3"}, "cells");
    drawFrame(m.mode, [&] {
      lamp.render(square(0));
      speed.render(core::rect<int>(side, 0, 2 * side, side / 2));
      time.render(core::rect<int>(side, side / 2, 2 * side, side));
      text.render(core::rect<int>(2 * side, side / 3, 3 * side, 2 * side / 3));
      bar.render(bars);
    });
    window.save(artefactDir() + "/value-panels-" + m.name + ".png");
    const video::SColor lit = window.pixel(side / 2, side / 2);
    EXPECT_TRUE(lit.getGreen() > 200 && lit.getRed() < 80) << m.name;
    const video::SColor tile = window.pixel(side + 8, side / 4);
    if (m.mode == Skin::MODERN_DARK)
      EXPECT_EQ(tile, video::SColor(255, 67, 67, 67));
    else
      EXPECT_TRUE(tile.getBlue() > 90 && tile.getRed() < 40) << m.name;
    int yellow = 0;
    for (int x = 2 * side; x < 3 * side; ++x) {
      const video::SColor p = window.pixel(x, side / 2);
      yellow += p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() < 80 ? 1 : 0;
    }
    EXPECT_GT(yellow, 3) << m.name;
    // The bars: margin 2, three columns 70 wide; the full green one reaches up to the margin, the
    // amber one half way, the red one has no height.
    const auto column = [&](int j, int y) { return window.pixel(bars.UpperLeftCorner.X + 2 + j * 72 + 35, y); };
    EXPECT_EQ(column(0, 10), video::SColor(255, 59, 123, 86)) << m.name;
    EXPECT_NE(column(1, 30), video::SColor(255, 220, 182, 82)) << m.name;
    EXPECT_EQ(column(1, side / 2 + 10), video::SColor(255, 220, 182, 82)) << m.name;
    EXPECT_NE(column(2, side / 2 + 10), video::SColor(255, 204, 59, 84)) << m.name;
  }
}

// Levels that a network sensor sends split the sensor lamp into strips, left to right.
TEST_F(InstrumentsGLTest, TheSensorLampSplitsIntoTheSentLevels) {
  instruments.hub->getPushedValues().setOverrideWarningLevels({ISensor::GOOD, ISensor::MAYBE_WRONG, ISensor::WRONG});
  WarningLamp lamp(context.get(), uses(), &instruments.flight, WarningLamp::DEFAULTSENSORS, false, false);
  drawFrame(Skin::DARK, [&] { lamp.render(square(0)); });
  window.save(artefactDir() + "/warning-lamp-strips.png");
  const video::SColor left = window.pixel(side / 2 - side / 5, side / 2);
  const video::SColor middle = window.pixel(side / 2, side / 2);
  const video::SColor right = window.pixel(side / 2 + side / 5, side / 2);
  EXPECT_TRUE(left.getGreen() > 200 && left.getRed() < 80);
  EXPECT_TRUE(middle.getGreen() > 200 && middle.getRed() > 200);
  EXPECT_TRUE(right.getRed() > 200 && right.getGreen() < 80);
  instruments.hub->getPushedValues().setOverrideWarningLevels({});
}

}  // namespace
