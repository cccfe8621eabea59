// The speed indicator, vertical speed indicator, turn coordinator, slip indicator and g-meter on
// the NULL driver: their scales with the worked examples, the values they read, and the options
// their factories take from a panel section, missing and senseless ones included.

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "AltimeterFactory.h"
#include "AttitudeIndicatorFactory.h"
#include "CompassFactory.h"
#include "DiagnosticsCapture.h"
#include "GMeter.h"
#include "GMeterFactory.h"
#include "GroundSpeed_Data.h"
#include "InstrumentFixture.h"
#include "SlipIndicatorFactory.h"
#include "SpeedIndicator.h"
#include "SpeedIndicatorFactory.h"
#include "TurnRateIndicatorFactory.h"
#include "UnitConverter.h"
#include "VerticalSpeedIndicator.h"
#include "VerticalSpeedIndicatorFactory.h"
#include "instrumentScales.h"
#include "instrumentText.h"
#include "valueAge.h"

#include <IVideoDriver.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace irr;

namespace {

// Checks the flight instruments from the arithmetic up. First the scale functions are compared
// with worked numbers, then the indicators and their factories run on the NULL driver with the
// fixture's sensor. A test puts records into that sensor, calls capture() and only then asks an
// instrument for its reading, so each change of the records needs a new capture. Units come from a
// converter owned by the fixture and are set before an instrument is built. Options reach the
// factories through sections of an IniFile held in memory.
TEST(InstrumentScales, SpeedScaleOfTheDefaultAndOfAProfileInKnotsAndMetresPerSecond) {
  // A null profile gives the default scale, and a factor of 1.0 leaves it in knots.
  const SpeedScale knots = speedScaleInUnit(speedScaleOfProfile(nullptr), 1.0);
  EXPECT_EQ(knots.scaleMin, 50);
  EXPECT_EQ(knots.scaleMax, 210);
  EXPECT_EQ(knots.vsse, -1);
  const SpeedScale metric = speedScaleInUnit(speedScaleOfProfile(nullptr), units::perKnot(units::METRES_PER_SECOND));
  // The ends are brought to tens again after the conversion: 50 knots are 25.7 m/s and give 30,
  // 210 knots are 108.0 and give 110. The marked speeds keep single units.
  const SpeedScale expected{30, 110, 29, 72, 102, 0, 28, 54};
  EXPECT_EQ(std::vector<int>({metric.scaleMin, metric.scaleMax, metric.vs, metric.vno, metric.vne, metric.vsse,
                              metric.vso, metric.vfe}),
            std::vector<int>({expected.scaleMin, expected.scaleMax, expected.vs, expected.vno, expected.vne,
                              expected.vsse, expected.vso, expected.vfe}));
  // 70 % of Vso and Vne, each to the nearest ten with halves up.
  VSpeeds profile;
  // Both ends fall on a half here: 0.7 x 50 is 35 and becomes 40, and 165 becomes 170. Rounding
  // halves down would give 30 and 160.
  profile.vso = 50;
  profile.vne = 165;
  profile.vsse = 90;
  const SpeedScale own = speedScaleOfProfile(&profile);
  EXPECT_EQ(own.scaleMin, 40);
  EXPECT_EQ(own.scaleMax, 170);
  EXPECT_EQ(own.vsse, 90);
  // A profile without Vne: an empty scale.
  const VSpeeds none;
  // An empty scale must be accepted further on, too; speedAngle answers it with the end of the
  // dial.
  EXPECT_EQ(speedScaleInUnit(speedScaleOfProfile(&none), 1.0).scaleMin, 10);
}

// The scale covers 320 degrees from 20 to 340: 130 on 50 to 210 is halfway, 20 + 320 x 0.5 = 180.
// Speeds below the scale share the first 20 degrees, so 25 of 50 gives 10. Above the scale the
// angle runs on, 250 giving 420. The exponent bends the scale: with 0.5, 320 x 0.7071 + 20 =
// 246.274. The empty scale is tested first, or 100 below 200 would give 10 instead of 340.
TEST(InstrumentScales, SpeedAngles) {
  const struct {
    double speed;
    int lo, hi;
    double fallOff, angle;
  } cases[] = {
      {50, 50, 210, 1, 20},     {210, 50, 210, 1, 340},    {130, 50, 210, 1, 180},   {250, 50, 210, 1, 420},
      {25, 50, 210, 1, 10},     {0, 50, 210, 1, 0},        {28, 30, 110, 1, 18.6667}, {130, 50, 210, 0.5, 246.274},
      {-1, 50, 210, 1, -0.4},   {5, 0, 210, 1, 20 + 320 * 5 / 210.0},
      // An empty scale puts everything at its end.
      {100, 200, 200, 1, 340},  {0, 210, 50, 1, 340},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(speedAngle(c.speed, c.lo, c.hi, c.fallOff), c.angle, 1e-3) << c.speed << " " << c.lo << " " << c.fallOff;
}

TEST(InstrumentScales, NeedlesAndMarkersOfTheWorkedExamples) {
  const struct {
    // The needle rests at 90 and moves by 180 x (1 - 2^(-v / 1500)) degrees, downwards in number
    // for a climb. So 1500 takes 90 degrees, 3000 takes 135, and 500 takes 37.13, which gives
    // 127.13 for a descent. However large the speed, it does not pass 180 degrees, hence -90 for a
    // million.
    double feetPerMinute, rotation;
  } vsi[] = {{0, 90}, {1500, 0}, {-1500, 180}, {3000, -45}, {-500, 127.13}, {1e6, -90}};
  for (const auto& c : vsi) EXPECT_NEAR(verticalSpeedNeedleRotation(c.feetPerMinute), c.rotation, 0.01) << c.feetPerMinute;

  const struct {
    // A rate of 3 turns the symbol by 20 degrees against the sign of the rate, and 90 degrees is
    // the limit.
    double rate, rotation;
  } turn[] = {{3, -20}, {-3, 20}, {0, 0}, {1000, -90}};
  for (const auto& c : turn) EXPECT_NEAR(turnSymbolRotation(c.rate), c.rotation, 1e-4) << c.rate;
  // The share is relative to the whole acceleration, so 9.81 and 1 along the same axis both move
  // the ball fully, by 0.2765. Without any acceleration the share is 0 and not a division by zero.
  EXPECT_NEAR(turnBallOffset(lateralShare(9.81, 0, 0)), 0.2765, 1e-4);
  EXPECT_NEAR(turnBallOffset(lateralShare(-1, 0, 0)), -0.2765, 1e-4);
  EXPECT_EQ(turnBallOffset(lateralShare(0, 0, 0)), 0.0);

  const struct {
    // Up to 6 the offset grows evenly, 28 pixels for each unit at a width of 747. Beyond that it
    // flattens: 10 gives 254 instead of 280, and 50 stays within half the width, 373.5.
    double rate;
    int offset;
  } slip[] = {{3, 84}, {-3, -84}, {6, 168}, {-6, -168}, {10, 254}, {-10, -254}, {0, 0}, {50, 372}};
  for (const auto& c : slip) EXPECT_EQ(slipTurnOffset(c.rate, 747), c.offset) << c.rate;
  // The offset scales with the width and loses its fraction: 84 x 373 / 747 is about 41.9 and
  // gives 41.
  EXPECT_EQ(slipTurnOffset(3, 373), 41);

  const struct {
    // Up to 5 g either way the needle moves 27 degrees per g, so 2.5 gives 90 - 67.5 = 22.5.
    // Beyond 5 g the last 45 degrees are approached but not passed: 6 g reaches -65.30 and 10 g
    // -87.76. The value 4.99 shows that the two parts meet without a jump.
    double g, angle;
  } gMeter[] = {{1, 63},       {-1, 117},  {2.5, 22.5}, {4.99, -44.73}, {5, -45},
                {6, -65.30},   {10, -87.76}, {-5, 225}, {-10, 267.76},  {0, 90}};
  for (const auto& c : gMeter) EXPECT_NEAR(gMeterAngle(c.g), c.angle, 0.01) << c.g;
  // The sensor's value is in metres per second squared with the opposite sign, so -9.81 is a load
  // of 1 g.
  EXPECT_DOUBLE_EQ(loadFactorOf(-9.81), 1.0);
  const struct {
    // Halves are rounded away from zero, as in -500.5 to -501. A value that rounds to zero loses
    // its minus sign, and huge values are held at fifteen nines so that the text stays short.
    double value;
    int decimals;
    const wchar_t* text;
  } texts[] = {{-2.96, 1, L"-3.0"}, {-0.04, 1, L"0.0"}, {0.05, 1, L"0.1"}, {7.62, 1, L"7.6"}, {1500, 0, L"1500"},
               {-500.5, 0, L"-501"}, {0, 0, L"0"}, {12.345, 3, L"12.345"}, {0.5, 2, L"0.50"}, {1e30, 0, L"999999999999999"}};
  for (const auto& t : texts) EXPECT_STREQ(fixedText(t.value, t.decimals).c_str(), t.text) << t.value;
  EXPECT_STREQ(turnRateText(-2.96).c_str(), L"-3.0 \u00b0/s");
}

TEST(InstrumentScales, TheSlipIndicatorKeepsItsAspectInsideAnyRectangle) {
  const struct {
    // The spare room is split evenly between the two sides. At a height of 100 the picture is 747
    // / 142 x 100 = 526 wide, which leaves 237 on either side of 1000. A height of 300 leaves (300
    // - 142) / 2 = 79 above and below. An empty rectangle gives zeros.
    int w, h, mh, mv;
  } cases[] = {{747, 142, 0, 0}, {1000, 100, 237, 0}, {747, 300, 0, 79}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    const SlipArea area = slipArea(c.w, c.h, SLIP_ASPECT);
    EXPECT_EQ(area.mh, c.mh) << c.w << "x" << c.h;
    EXPECT_EQ(area.mv, c.mv) << c.w << "x" << c.h;
    EXPECT_EQ(area.width, c.w - 2 * c.mh);
    EXPECT_EQ(area.height, c.h - 2 * c.mv);
  }
}

class FlightInstrumentTest : public InstrumentTest {
 protected:
  // The manager's services in the test's units.
  const PanelServices* uses() {
    // Copies the manager's services anew at each call and replaces only the units. The pointer
    // returned refers to a member of the fixture, so instruments may use it until the test ends.
    inUnits = *panels->getPanelServices();
    inUnits.units = &converter;
    return &inUnits;
  }

  // Call this before building an instrument whose scale depends on the unit, since the speed
  // indicator converts its scale at construction.
  void useUnit(units::Quantity quantity, units::SpeedUnit unit) { converter.defaultUnits[quantity] = unit; }

  units::UnitConverter converter{true};
  PanelServices inUnits;
  IniFile ini;
};

TEST_F(FlightInstrumentTest, TheSpeedIndicatorShowsTheAirspeedElseTheGroundSpeed) {
  SpeedIndicator indicator(context.get(), uses(), flight, speedScaleOfProfile(nullptr), 1.0, 0);
  // The last argument is the step between labels. With 0 the indicator picks one itself, 20 for
  // the scale from 50 to 210.
  EXPECT_EQ(indicator.getLabelStep(), 20);
  const struct {
    const char* name;
    bool air;
    double airSpeed;
    // The stamp tells a real zero from a blank record: 0 knots with stamp 10 is an aircraft
    // standing still and is shown, 0 knots with stamp 0 gives way to the ground speed. When there
    // is no ground speed either, the airspeed record is used as it is, even the -1.
    uint32_t stamp;
    bool ground;
    double knots;
    bool groundShown;
  } cases[] = {
      {"airspeed", true, 95, 10, true, 95, false},
      {"blank airspeed", true, 0, 0, true, 80, true},
      {"standing still", true, 0, 10, true, 0, false},
      {"the null sensor's record", true, -1, 0, false, -1, false},
      {"blank airspeed alone", true, 0, 0, false, 0, false},
      {"ground speed alone", false, 0, 0, true, 80, true},
      {"nothing", false, 0, 0, false, 0, true},
  };
  for (const auto& c : cases) {
    // The records of the case before must go, or a case without airspeed would still find one.
    sensor->records.clear();
    if (c.air) *sensor->set(new AirSpeed_Data()) = AirSpeed_Data(c.airSpeed, c.stamp);
    if (c.ground) sensor->set(new GroundSpeed_Data())->groundSpeed = 80;
    capture();
    const SpeedIndicator::Reading reading = indicator.readSpeed();
    EXPECT_DOUBLE_EQ(reading.knots, c.knots) << c.name;
    EXPECT_EQ(reading.groundSpeed, c.groundShown) << c.name;
  }
  // Which of the two is current decides first: a receiver that knows only the ground speed is read
  // beside a sensor whose airspeed is no reading.
  const auto now = static_cast<uint32_t>(getMilliSecs());
  const struct {
    const char* name;
    uint32_t airUpdated;
    uint32_t groundUpdated;
    double knots;
    bool groundShown;
  } current[] = {
      {"current ground speed beside the null sensor's airspeed", 0, now, 80, true},
      {"both current", now, now, 95, false},
      {"current airspeed alone", now, 0, 95, false},
      {"stale airspeed", now - MAX_VALUE_AGE_MS - 1, now, 80, true},
  };
  for (const auto& c : current) {
    sensor->records.clear();
    *sensor->set(new AirSpeed_Data()) = AirSpeed_Data(c.knots == 95 ? 95 : -1, 0);
    sensor->set(new GroundSpeed_Data())->groundSpeed = 80;
    // All airspeed records in this table carry stamp 0, so it is these update times that decide. A
    // time of 0 stands for a value that was never updated.
    sensor->updatedOf = {{ISensorData::AIR_SPEED, c.airUpdated}, {ISensorData::GROUND_SPEED, c.groundUpdated}};
    capture();
    const SpeedIndicator::Reading reading = indicator.readSpeed();
    EXPECT_DOUBLE_EQ(reading.knots, c.knots) << c.name;
    EXPECT_EQ(reading.groundSpeed, c.groundShown) << c.name;
  }
  sensor->updatedOf.clear();
}

TEST_F(FlightInstrumentTest, TheSpeedScaleFollowsTheSpeedUnitOfItsConstruction) {
  useUnit(units::SPEED, units::METRES_PER_SECOND);
  SpeedIndicator metric(context.get(), uses(), flight, speedScaleOfProfile(nullptr), 1.0, 20);
  EXPECT_EQ(metric.getScale().scaleMin, 30);
  EXPECT_EQ(metric.getScale().scaleMax, 110);
  // Vso is 28 and lies below the start of the scale at 30, so it falls in the first 20 degrees.
  EXPECT_NEAR(metric.alpha(metric.getScale().vso), 20.0 * 28 / 30, 1e-9);
  // Drawn without a render target on this driver, the face costs no target and no crash.
  metric.render(core::rect<int>(0, 0, 300, 200));
  // The unit changes before the factory creates its panel, so the new panel has the scale in
  // knots.
  useUnit(units::SPEED, units::KNOTS);
  SpeedIndicatorFactory factory(context.get(), uses(), flight);
  std::unique_ptr<IPanel> panel(factory.Create());
  EXPECT_EQ(panel->factory, &factory);
  EXPECT_EQ(static_cast<SpeedIndicator*>(panel.get())->getScale().scaleMin, 50);
}

// The speed indicator's options a section lacks or holds without sense (an exponent of 0 would put
// every speed at the scale's end) take their defaults, and the log says so. The slip indicator and
// the turn coordinator read a missing key as 0, a colour component as the low 8 bits of its number.
TEST_F(FlightInstrumentTest, MissingOrSenselessOptions) {
  // One factory reads all the cases in turn, so a default must really be written back: after the
  // fall-off of 2, the unreadable "abc" has to give 1.0 again.
  SpeedIndicatorFactory speed(context.get(), uses(), flight);
  const struct {
    const char* fallOff;
    // A step of 0 is a proper value, it lets the indicator choose, and causes no message. A
    // negative step is replaced by 0 and reported.
    const char* step;
    double expectedFallOff;
    int expectedStep;
    bool logged;
  } cases[] = {
      {nullptr, nullptr, 1.0, 0, true}, {"0", "20", 1.0, 20, true}, {"-2", "10", 1.0, 10, true},
      {"0.9", "0", 0.9, 0, false},     {"2", "-5", 2.0, 0, true},   {"abc", "30", 1.0, 30, true},
  };
  for (const auto& c : cases) {
    IniFile section;
    if (c.fallOff) section.set("P1", "speedFallOff", c.fallOff);
    if (c.step) section.set("P1", "deltaDesc", c.step);
    // A new capture for each case, so a message from an earlier one cannot be counted here.
    DiagnosticsCapture messages;
    speed.loadSetupFromIni(&section, "P1");
    EXPECT_DOUBLE_EQ(speed.getSpeedFallOff(), c.expectedFallOff) << (c.fallOff ? c.fallOff : "none");
    EXPECT_EQ(speed.getDeltaDesc(), c.expectedStep) << (c.step ? c.step : "none");
    EXPECT_EQ(!messages.take().empty(), c.logged) << (c.fallOff ? c.fallOff : "none");
  }

  SlipIndicatorFactory slip(context.get(), uses(), flight);
  IniFile empty;
  slip.loadSetupFromIni(&empty, "P2");
  EXPECT_FALSE(slip.getDrawText());
  EXPECT_EQ(slip.getTextColor(), video::SColor(0, 0, 0, 0));
  EXPECT_EQ(slip.getBackgroundColor(), video::SColor(0, 0, 0, 0));
  IniFile stored;
  // 300 is more than a colour component can hold and ends up as 300 - 256 = 44. The missing
  // pfdColor.B shows that one absent component becomes 0 while the others keep their values.
  for (const auto& [key, value] : std::map<std::string, std::string>{{"Color.A", "255"},
                                                                      {"Color.R", "300"},
                                                                      {"Color.G", "10"},
                                                                      {"Color.B", "20"},
                                                                      {"drawText", "1"},
                                                                      {"pfdColor.A", "200"},
                                                                      {"pfdColor.R", "1"},
                                                                      {"pfdColor.G", "2"}})
    stored.set("P2", key, value);
  slip.loadSetupFromIni(&stored, "P2");
  EXPECT_TRUE(slip.getDrawText());
  EXPECT_EQ(slip.getTextColor(), video::SColor(255, 300 & 255, 10, 20));
  EXPECT_EQ(slip.getBackgroundColor(), video::SColor(200, 1, 2, 0));

  TurnRateIndicatorFactory turn(context.get(), uses(), flight);
  EXPECT_TRUE(turn.getDrawText()) << "the form's default until a section is read";
  turn.loadSetupFromIni(&stored, "P2");
  // The section holds "drawText" with 1, but that is the slip indicator's key. The turn
  // coordinator reads "DrawText?", finds nothing and takes it as 0, which also replaces its
  // default of true.
  EXPECT_FALSE(turn.getDrawText());
  stored.set("P2", "DrawText?", "1");
  turn.loadSetupFromIni(&stored, "P2");
  EXPECT_TRUE(turn.getDrawText());
}

TEST_F(FlightInstrumentTest, TheVerticalSpeedIsWrittenInTheUsersUnit) {
  const struct {
    // In metres per second the text has one decimal: 1500 x 0.00508 = 7.62, written 7.6. Knots are
    // no unit for this dial, so the number stays in feet per minute.
    units::SpeedUnit unit;
    double feetPerMinute;
    const wchar_t* text;
    bool metricDial;
  } cases[] = {
      {units::FEET_PER_MINUTE, 1500, L"1500", false}, {units::FEET_PER_MINUTE, -500.5, L"-501", false},
      {units::FEET_PER_MINUTE, 0, L"0", false},       {units::METRES_PER_SECOND, 1500, L"7.6", true},
      {units::METRES_PER_SECOND, 0, L"0.0", true},    {units::KNOTS, 1500, L"1500", false},
  };
  for (const auto& c : cases) {
    useUnit(units::VERTICAL_SPEED, c.unit);
    VerticalSpeedIndicator indicator(context.get(), uses(), flight, false);
    EXPECT_STREQ(indicator.numberText(c.feetPerMinute).c_str(), c.text) << c.feetPerMinute;
    EXPECT_EQ(indicator.hasMetricDial(), c.metricDial) << c.unit;
  }
}

TEST_F(FlightInstrumentTest, TheGMeterReadsTheLoadFactorAndTheKindsWithoutOptionsNeedNoForm) {
  GMeter meter(context.get(), uses(), flight, false);
  // Without an acceleration record the load factor is 0, not 1.
  EXPECT_EQ(meter.readLoadFactor(), 0.0);
  auto* acceleration = sensor->set(new Acceleration_Data());
  // The record may still be changed after it was handed to the sensor; capture() below takes the
  // value as it is then.
  acceleration->y = -2 * 9.81;
  capture();
  EXPECT_DOUBLE_EQ(meter.readLoadFactor(), 2.0);

  GMeterFactory gFactory(context.get(), uses(), flight);
  VerticalSpeedIndicatorFactory vsiFactory(context.get(), uses(), flight);
  const struct {
    IPanelFactory* factory;
    // Setup writes the sensor count into the section itself, without opening a form, and the two
    // kinds need different numbers.
    const char* sensorCount;
  } kinds[] = {{&gFactory, "0"}, {&vsiFactory, "1"}};
  for (const auto& kind : kinds) {
    IPanelFactory* factory = kind.factory;
    IniFile section;
    EXPECT_TRUE(factory->setup(&section, "P4"));
    EXPECT_EQ(section.get("P4", "SensorCount"), kind.sensorCount);
    std::unique_ptr<IPanel> panel(factory->Create());
    EXPECT_EQ(panel->factory, factory);
    EXPECT_EQ(panel->getName(), factory->getName());
    // Previews and frames on the NULL driver draw nothing but must not fail.
    factory->renderPreview(core::rect<int>(0, 0, 300, 200));
    panel->render(core::rect<int>(0, 0, 300, 200));
  }
}

// Whether the driver holds a texture of the media file.
bool driverHoldsTexture(video::IVideoDriver* driver, const std::string& file) {
  // Texture names may carry the whole path, so only the end is compared. The folder and its slash
  // belong to the suffix, so a file whose name merely ends the same way does not match.
  const std::string suffix = "/media/" + file;
  for (u32 i = 0; i < driver->getTextureCount(); ++i) {
    const std::string name = driver->getTextureByIndex(i)->getName().getPath().c_str();
    // The length is tested first because the sizes are unsigned: for a name shorter than the
    // suffix the subtraction would wrap around to a huge position.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
  }
  return false;
}

// A gauge on a page not shown, or a kind only the panel chooser shows, costs no texture memory: a
// panel loads its pictures when it is first drawn, a factory its preview when the chooser draws it.
TEST_F(FlightInstrumentTest, PanelsAndPreviewsLoadTheirPicturesWhenFirstDrawn) {
  video::IVideoDriver* driver = device->getVideoDriver();
  const PanelServices* services = uses();
  // Each kind is paired with a picture of its own, so a texture loaded by one kind cannot make the
  // check of the next one pass or fail.
  std::vector<std::pair<std::unique_ptr<IPanelFactory>, std::string>> kinds;
  kinds.emplace_back(std::make_unique<AttitudeIndicatorFactory>(context.get(), services, flight), "horizon.png");
  kinds.emplace_back(std::make_unique<AltimeterFactory>(context.get(), services, flight), "alt_bg.png");
  kinds.emplace_back(std::make_unique<CompassFactory>(context.get(), services, flight), "comp_bg.png");
  kinds.emplace_back(std::make_unique<TurnRateIndicatorFactory>(context.get(), services, flight), "turn_bg.png");
  kinds.emplace_back(std::make_unique<GMeterFactory>(context.get(), services, flight), "acc.png");
  kinds.emplace_back(std::make_unique<VerticalSpeedIndicatorFactory>(context.get(), services, flight), "vsi_bg.png");
  kinds.emplace_back(std::make_unique<SlipIndicatorFactory>(context.get(), services, flight), "slip_bg.png");
  for (auto& [factory, file] : kinds) {
    std::unique_ptr<IPanel> panel(factory->Create());
    ASSERT_TRUE(panel) << file;
    // This must come between Create and render: it shows that building the panel loads nothing,
    // and after the first frame the driver holds the picture.
    EXPECT_FALSE(driverHoldsTexture(driver, file)) << file;
    panel->render(core::rect<int>(100, 50, 500, 350));
    EXPECT_TRUE(driverHoldsTexture(driver, file)) << file;
  }
  SpeedIndicatorFactory speed(context.get(), services, flight);
  SlipIndicatorFactory slip(context.get(), services, flight);
  const std::pair<IPanelFactory*, std::string> previews[] = {{&speed, "speed_preview.png"}, {&slip, "slip_preview.png"}};
  for (const auto& [factory, file] : previews) {
    // The slip gauge has already been drawn above, yet its preview is a separate picture that is
    // not loaded until renderPreview asks for it.
    EXPECT_FALSE(driverHoldsTexture(driver, file)) << file;
    factory->renderPreview(core::rect<int>(0, 0, 200, 200));
    EXPECT_TRUE(driverHoldsTexture(driver, file)) << file;
  }
}

}  // namespace
