// The one-value display, the warning lamp and the text and bar panels on the NULL driver: the texts
// they write, the colours they choose, what a tap reaches and the options their factories read.

#include "Altitude_Data.h"
#include "BarPanel.h"
#include "BarPanelFactory.h"
#include "DecimalCommaLocale.h"
#include "DiagnosticsCapture.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "InstrumentFixture.h"
#include "OneSegmentPanel.h"
#include "OneSegmentPanelFactory.h"
#include "Position_Data.h"
#include "ProcedureManager.h"
#include "Pressure_Data.h"
#include "RPCSensorAPI.h"
#include "Temperature_Data.h"
#include "TextPanel.h"
#include "TextPanelFactory.h"
#include "UnitConverter.h"
#include "WarningLamp.h"
#include "WarningLampFactory.h"
#include "iniSection.h"
#include "standardFiles.h"
#include "oneValueText.h"
#include "procedures/DirectCourseFigures.h"
#include "redrawRequest.h"
#include "stringUtils.h"

#include <ITexture.h>
#include <IVideoDriver.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

using namespace irr;

namespace {

// What an append form writes into an empty string.
template <typename... Args>
std::wstring textOf(void (*append)(std::wstring&, Args...), Args... args) {
  std::wstring out;
  append(out, args...);
  return out;
}
std::wstring durationText(long seconds) { return textOf(appendDurationText, seconds); }
std::wstring pressureText(double hectopascals, units::PressureUnit unit) {
  return textOf(appendPressureText, hectopascals, unit);
}

TEST(OneValueText, TimesPressuresAndRoundedNumbers) {
  EXPECT_EQ(durationText(3725), L"01:02:05");
  EXPECT_EQ(durationText(360000), L"100:00:00");
  EXPECT_EQ(durationText(0), L"00:00:00");
  EXPECT_EQ(textOf(appendClockText, 23L * 3600 + 30 * 60 + 3600), L"00:30:00");
  EXPECT_EQ(pressureText(1013.2, units::HECTOPASCALS), L"1013");
  EXPECT_EQ(pressureText(1013.2, units::INCHES_OF_MERCURY), L"29.92");
  const struct {
    double value;
    const wchar_t* rounded;
    const wchar_t* tens;
  } cases[] = {{1234, L"1234", L"1230"}, {1235, L"1235", L"1240"}, {-0.5, L"-1", L"0"}, {-1234.6, L"-1235", L"-1230"}};
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(appendRoundedText, c.value), c.rounded) << c.value;
    EXPECT_EQ(textOf(appendRoundedToTensText, c.value), c.tens) << c.value;
  }
}

TEST(OneValueText, TheAppendFormsWriteAfterWhatTheStringHolds) {
  std::wstring text = L"ETE ";
  appendDurationText(text, 59);
  EXPECT_EQ(text, L"ETE 00:00:59");
  text.clear();
  appendWholeText(text, std::numeric_limits<long>::min());
  EXPECT_EQ(text, L"-9223372036854775808");
}

TEST(OneValueText, PressuresKeepTheFullStopUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  if (!comma.cSwitched()) GTEST_SKIP() << DecimalCommaLocale::cMissingReason();
  EXPECT_EQ(pressureText(1013.2, units::INCHES_OF_MERCURY), L"29.92");
}

class ValuePanelTest : public InstrumentTest {
 protected:
  // The manager's services in the test's units.
  const PanelServices* uses() {
    inUnits = *panels->getPanelServices();
    inUnits.units = &converter;
    return &inUnits;
  }

  // The value a display of the type shows in a frame drawn now.
  std::wstring value(OneSegmentPanel::SegmentType type) {
    capture();
    return OneSegmentPanel(context.get(), uses(), flight, chartSource(), video::SColor(255, 0, 0, 128), type, false,
                           false, false, true)
        .read()
        .value;
  }

  units::UnitConverter converter{false};
  PanelServices inUnits;
};

TEST_F(ValuePanelTest, TheOneValueDisplayWritesItsValueInTheUsersUnits) {
  sensor->set(new Pressure_Data(1013.2, false, 0));
  sensor->set(new Temperature_Data(-0.5, false, 0));
  sensor->set(new GroundSpeed_Data())->groundSpeed = 100;
  freshRecords();
  EXPECT_EQ(value(OneSegmentPanel::PRESSURE_OUTSIDE), L"1013");
  EXPECT_EQ(value(OneSegmentPanel::TEMPERATURE_OUTSIDE), L"-1");
  EXPECT_EQ(value(OneSegmentPanel::GROUNDSPEED), L"185");
  converter.defaultUnits[units::PRESSURE] = units::INCHES_OF_MERCURY;
  converter.defaultUnits[units::TEMPERATURE] = units::FAHRENHEIT;
  converter.defaultUnits[units::SPEED] = units::KNOTS;
  sensor->set(new Temperature_Data(20, false, 0));
  EXPECT_EQ(value(OneSegmentPanel::PRESSURE_OUTSIDE), L"29.92");
  EXPECT_EQ(value(OneSegmentPanel::TEMPERATURE_OUTSIDE), L"68");
  EXPECT_EQ(value(OneSegmentPanel::GROUNDSPEED), L"100");
  EXPECT_EQ(OneSegmentPanel(context.get(), uses(), flight, chartSource(), {}, OneSegmentPanel::PRESSURE_OUTSIDE, false,
                            false, false, true)
                .read()
                .caption,
            L"Pout [Hg]");

  // Without a procedure, a fix or an altitude source; a pressure of 0; a stale or wrong value.
  EXPECT_EQ(value(OneSegmentPanel::ETE), L"n/A");
  EXPECT_EQ(value(OneSegmentPanel::ETA), L"n/A");
  EXPECT_EQ(value(OneSegmentPanel::DISTANCE), L"n/A");
  EXPECT_EQ(value(OneSegmentPanel::NEXTWPT), L"-");
  EXPECT_EQ(value(OneSegmentPanel::SATCOUNT), L"n/A");
  EXPECT_EQ(value(OneSegmentPanel::ALTITUDE), L"n/A");
  sensor->set(new Pressure_Data(0, false, 0));
  EXPECT_EQ(value(OneSegmentPanel::PRESSURE_OUTSIDE), L"n/A");
  sensor->warning = ISensor::WRONG;
  EXPECT_EQ(value(OneSegmentPanel::GROUNDSPEED), L"n/A");
  freshRecords();
  clock.advanceSecs(6);
  EXPECT_EQ(value(OneSegmentPanel::GROUNDSPEED), L"n/A");
}

// The data column reads the flown direct-to as the flight display and the compass do: from the
// aircraft standing near San Francisco on heading 279.6 at 76 kt, a direct-to to Oakland (behind
// the right wing) shows the bearing into the course's right turn, the way left along the course and
// its time at the present ground speed, as worked out on their own.
TEST_F(ValuePanelTest, TheOneValueDisplayShowsTheDirectTosWorkedOutFigures) {
  const ChartPosition aircraft{-122.37036635844922, 37.615557861252526};
  const ChartPosition oakland{-122.221184, 37.720085};
  const double heading = 279.5706, groundSpeed = 75.98;
  sensor->set(new Position_Data(aircraft.longitude, aircraft.latitude, 0));
  sensor->set(new Altitude_Data(929.19, 0));
  sensor->set(new GroundSpeed_Data(groundSpeed, 0));
  sensor->set(new Heading_Data(heading, 0));
  freshRecords();
  capture();
  ProcedureManagerServices services;
  services.flight = flight;
  ProcedureManager plan(services);
  plan.addDirectAfterCurrent(ProcedureLocation{oakland, -1});
  plan.Update(false);
  inUnits = *panels->getPanelServices();
  inUnits.procedures = &plan;
  inUnits.units = &converter;
  converter.defaultUnits[units::DISTANCE] = units::NAUTICAL_MILES;
  // The direct-to without a factory is planned at the procedures' standard 115 kt and 3 degrees a second.
  const DirectCourseFigures expected = directCourseFigures(aircraft, heading, oakland, 3.0, 115, groundSpeed);
  ASSERT_TRUE(expected.rightTurn);
  const auto shown = [&](OneSegmentPanel::SegmentType type) {
    return OneSegmentPanel(context.get(), &inUnits, flight, chartSource(), video::SColor(255, 0, 0, 128), type,
                           false, false, false, true)
        .read()
        .value;
  };
  EXPECT_EQ(shown(OneSegmentPanel::BEARING), std::to_wstring(std::lround(expected.desiredBearing)) + L"\u00b0");
  EXPECT_EQ(shown(OneSegmentPanel::DISTANCE), std::to_wstring(std::lround(expected.remainingNauticalMiles)));
  // Within the second the flat working leaves.
  const std::wstring ete = shown(OneSegmentPanel::ETE);
  EXPECT_TRUE(ete == durationText(expected.eteSeconds - 1) || ete == durationText(expected.eteSeconds) ||
              ete == durationText(expected.eteSeconds + 1))
      << ete.c_str() << " for " << expected.eteSeconds << " s";
}

// The altitudes are the instruments' values: shown while current, "n/A" before the first value and
// once the sensor has fallen silent, never the last value as if it were current.
TEST_F(ValuePanelTest, TheOneValueDisplayShowsNoAltitudeThatIsNotCurrent) {
  sensor->set(new Altitude_Data(1000, 0));
  sensor->set(new Pressure_Data(1013.25, false, 0));
  converter.defaultUnits[units::ALTITUDE] = units::METRES;
  const OneSegmentPanel::SegmentType altitudes[] = {OneSegmentPanel::ALTITUDE, OneSegmentPanel::PRESSURE_ALTITUDE};
  for (const auto type : altitudes) EXPECT_EQ(value(type), L"n/A") << "never updated: " << type;
  freshRecords();
  EXPECT_EQ(value(OneSegmentPanel::ALTITUDE), L"1000");
  EXPECT_EQ(value(OneSegmentPanel::PRESSURE_ALTITUDE), L"0");
  clock.advanceSecs(6);
  for (const auto type : altitudes) EXPECT_EQ(value(type), L"n/A") << "silent for 6 s: " << type;
}

// The data column invents nothing: a plan without a procedure has no bearing (not north), a fix
// without a satellite count shows none, and a fix that stopped coming leaves the system's clock,
// not its last time.
TEST_F(ValuePanelTest, TheOneValueDisplayShowsNoBearingCountOrTimeItDoesNotHave) {
  sensor->set(new Position_Data(-122.37, 37.62, 0));
  GPS_Data* fix = sensor->set(new GPS_Data);
  fix->utcHour = 23;
  fix->utcMinute = 2;
  fix->utcSecond = 3;
  fix->timeAvailable = 1;
  freshRecords();
  capture();
  ProcedureManagerServices services;
  services.flight = flight;
  ProcedureManager plan(services);
  plan.Update(false);
  inUnits = *panels->getPanelServices();
  inUnits.procedures = &plan;
  const auto shown = [&](OneSegmentPanel::SegmentType type) {
    capture();
    return OneSegmentPanel(context.get(), &inUnits, flight, chartSource(), video::SColor(255, 0, 0, 128), type,
                           false, false, false, true)
        .read()
        .value;
  };
  EXPECT_EQ(shown(OneSegmentPanel::BEARING), L"n/A");
  EXPECT_EQ(shown(OneSegmentPanel::SATCOUNT), L"-");
  EXPECT_EQ(shown(OneSegmentPanel::UTC), L"23:02:03");
  clock.advanceSecs(6);
  EXPECT_NE(shown(OneSegmentPanel::UTC), L"23:02:03") << "the time of a fix silent for 6 s";
}

// The clock moves with nothing new to redraw the screen: the frame that shows it asks for the one
// that shows its next second (no sooner than a pass on, no later than a second on), once; while a
// fix's time is shown, only for the moment it stops being current. Its preview in the bar's picture
// of a page asks for nothing.
TEST_F(ValuePanelTest, TheClockAsksForTheFrameOfItsNextSecondOnce) {
  // The last of its kind: it takes the tile it draws with along.
  OneSegmentPanel utc(context.get(), uses(), flight, chartSource(), video::SColor(255, 0, 0, 128), OneSegmentPanel::UTC,
                      false, false, false, false);
  const core::rect<int> area(0, 0, 120, 60);
  // Whatever earlier frames asked for is taken first.
  const auto frame = [&](bool preview = false) {
    capture();
    requestRedrawAt(0);
    requestRedrawAt(0, ScreenRegion{0, 0, 1, 1});
    takeRedrawRequest();
    preview ? utc.renderPreview(area) : utc.render(area);
    return utc.read().value;
  };
  frame(true);
  clock.advanceMs(1000);
  EXPECT_FALSE(takeRedrawRequest()) << "a preview keeps the page drawing";
  frame();
  EXPECT_FALSE(takeRedrawRequest()) << "asked for at once: a still page would be drawn continuously";
  clock.advanceMs(1000);
  EXPECT_TRUE(takeRedrawRequest()) << "the system clock's next second is never drawn";
  clock.advanceSecs(10);
  EXPECT_FALSE(takeRedrawRequest()) << "asked for again without a frame drawn";

  GPS_Data* fix = sensor->set(new GPS_Data);
  fix->utcHour = 23;
  fix->utcMinute = 2;
  fix->utcSecond = 3;
  fix->timeAvailable = 1;
  freshRecords();
  EXPECT_EQ(frame(), L"23:02:03");
  clock.advanceMs(1000);
  EXPECT_FALSE(takeRedrawRequest()) << "the fix's time changes only with the next fix";
  clock.advanceMs(4001);
  EXPECT_TRUE(takeRedrawRequest()) << "a fix that stopped coming leaves its time on the screen";
  EXPECT_NE(frame(), L"23:02:03");
}

TEST_F(ValuePanelTest, TheOneValueFactoryReadsItsOptionsAndSharesOneTile) {
  OneSegmentPanelFactory factory(context.get(), uses(), flight, chartSource());
  IniFile ini;
  ini.set("P1", "Type", "PRESSURE_ALTITUDE_INSIDE");
  ini.set("P1", "Color.R", "300");
  ini.set("P1", "Color.G", "1");
  ini.set("P1", "Color.A", "0");
  factory.loadSetupFromIni(&ini, "P1");
  EXPECT_EQ(factory.getType(), OneSegmentPanel::PRESSURE_ALTITUDE);
  EXPECT_EQ(factory.getColor(), video::SColor(255, 44, 1, 0));
  ini.set("P1", "Type", "heading");
  factory.loadSetupFromIni(&ini, "P1");
  EXPECT_EQ(factory.getType(), OneSegmentPanel::PRESSURE_ALTITUDE);

  const core::rect<int> rect(0, 0, 120, 60);
  DiagnosticsCapture messages;
  std::unique_ptr<IPanel> first(factory.Create());
  std::unique_ptr<IPanel> second(factory.Create());
  first->render(rect);
  second->render(rect);
  EXPECT_EQ(messages.take(), "creating onesegment button texture\n");
  factory.renderPreview(rect);
  second->render(rect);
  EXPECT_EQ(messages.take(), "");
  first.reset();
  second->render(rect);
  EXPECT_EQ(messages.take(), "creating onesegment button texture\n");
}

// The glide page of the standard configuration lists each value once, in either orientation (its
// column showed "P.Alt" twice: the inside pressure altitude reads as the pressure altitude).
TEST(StandardPages, TheGlidePageShowsEachValueOnce) {
  const IniFile config = buildStandardConfig();
  std::map<bool, std::set<int>> shown;
  for (int i = 0; i < getFromIniSection(config, "", "PanelCount", 0); ++i) {
    const std::string section = "P" + std::to_string(i);
    if (config.get(section, "FactoryName") != "OneSegmentPanel" || config.get(section, "Page") != "6") continue;
    OneSegmentPanel::SegmentType type;
    ASSERT_TRUE(segmentTypeOf(config.get(section, "Type"), type)) << section;
    const bool upright = config.get(section, "Portrait") == "1";
    EXPECT_TRUE(shown[upright].insert(type).second) << config.get(section, "Type") << (upright ? " upright" : "");
  }
  EXPECT_EQ(shown[false].size(), 10u);
  EXPECT_EQ(shown[true].size(), 7u);
}

TEST_F(ValuePanelTest, TheWarningLampsColoursImagesAndTap) {
  sensor->set(new Attitude_Data());
  sensor->set(new Heading_Data(0, 0));
  freshRecords();
  WarningLamp lamp(context.get(), uses(), flight, WarningLamp::DEFAULTSENSORS, false, false);
  const struct {
    ISensor::WarningLevel level;
    video::SColor colour;
  } levels[] = {{ISensor::GOOD, {255, 0, 255, 0}}, {ISensor::MAYBE_WRONG, {255, 255, 255, 0}}, {ISensor::WRONG, {255, 255, 0, 0}}};
  for (const auto& l : levels) {
    sensor->warning = l.level;
    hub->Update();
    EXPECT_EQ(lamp.currentColour(), l.colour) << l.level;
  }
  sensor->warning = ISensor::GOOD;
  hub->Update();
  capture();
  // A procedure lamp without a flight plan does not apply.
  for (WarningLamp::WarningType type : {WarningLamp::ALTITUDE, WarningLamp::COURSE, WarningLamp::SPEED})
    EXPECT_EQ(WarningLamp(context.get(), uses(), flight, type, false, false).currentColour(),
              video::SColor(255, 255, 255, 255))
        << type;

  const struct {
    WarningLamp::WarningType type;
    bool modernDark, useCircle;
    const char* lamp;
    bool framed;
  } images[] = {{WarningLamp::DEFAULTSENSORS, true, true, "media/circle.png", true},
                {WarningLamp::DEFAULTSENSORS, true, false, "media/logo_plane.png", true},
                {WarningLamp::DEFAULTSENSORS, false, true, "media/lamp_bg.png", true},
                {WarningLamp::SPEED, true, true, "media/lamp_speed.png", false},
                {WarningLamp::COURSE, false, false, "media/lamp_course.png", false},
                {WarningLamp::ALTITUDE, false, false, "media/lamp_alt.png", false}};
  for (const auto& i : images) {
    const LampImages chosen = lampImagesOf(i.type, i.modernDark, i.useCircle);
    EXPECT_STREQ(chosen.lamp, i.lamp);
    EXPECT_EQ(chosen.frame != nullptr, i.framed);
  }

  // The report lists the sensor (the null sensor left out) with the accuracy of what it is the
  // default for, in the order of the data types.
  EXPECT_EQ(lamp.sensorReport(),
            L"Sensor Details:\n\nSensor: instruments\n-\nAttitude: high accuracy\nHeading: high accuracy\n"
            L"Position: high accuracy\nAltitude: high accuracy\n");

  lamp.render(core::rect<int>(0, 0, 200, 100));
  EXPECT_EQ(lamp.getLampSquare(), core::rect<int>(50, 0, 150, 100));
  const auto press = [](int x, int y) {
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    return e;
  };
  EXPECT_TRUE(lamp.processEvent(press(40, 50)));
  EXPECT_TRUE(lamp.processEvent(press(151, 50)));
  EXPECT_FALSE(lamp.processEvent(press(150, 100)));
  EXPECT_TRUE(WarningLamp(context.get(), uses(), flight, WarningLamp::COURSE, false, false).processEvent(press(0, 0)));

  WarningLampFactory factory(context.get(), uses(), flight);
  IniFile ini;
  ini.set("P1", "Type", "SPEED");
  factory.loadSetupFromIni(&ini, "P1");
  EXPECT_EQ(factory.getType(), WarningLamp::SPEED);
  ini.set("P1", "Type", "speed");
  factory.loadSetupFromIni(&ini, "P1");
  EXPECT_EQ(factory.getType(), WarningLamp::SPEED);
  // The kind's preview picture is loaded when the panel chooser first draws the preview.
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  const auto speedLamp = [driver]() -> video::ITexture* {
    for (u32 i = 0; i < driver->getTextureCount(); ++i) {
      video::ITexture* texture = driver->getTextureByIndex(i);
      if (isStringSuffixEqual(std::string(texture->getName().getPath().c_str()), std::string("media/lamp_speed.png")))
        return texture;
    }
    return nullptr;
  };
  const auto speedLampLoaded = [&speedLamp] { return speedLamp() != nullptr; };
  // The speed lamps above loaded it for themselves.
  if (video::ITexture* loaded = speedLamp()) driver->removeTexture(loaded);
  EXPECT_FALSE(speedLampLoaded());
  factory.renderPreview(core::rect<int>(0, 0, 100, 100));
  EXPECT_TRUE(speedLampLoaded());
}

TEST_F(ValuePanelTest, TheTextPanelShowsTheSentValueInItsLevelsColour) {
  TextPanel panel(context.get(), uses(), L"Bat: ", "battery");
  EXPECT_EQ(panel.currentLine().text, L"Bat: ");
  const struct {
    int level;
    video::SColor colour;
  } cases[] = {{0, {255, 255, 255, 255}}, {1, {255, 255, 255, 0}}, {2, {255, 255, 0, 0}}, {5, {255, 255, 0, 0}}, {-1, {255, 255, 0, 0}}};
  for (const auto& c : cases) {
    hub->getPushedValues().getExtraData().singleValues["battery"] = {"12.6", c.level};
    EXPECT_EQ(panel.currentLine().text, L"Bat: 12.6");
    EXPECT_EQ(panel.currentLine().colour, c.colour) << c.level;
  }
  // A sender's markup stays text.
  hub->getPushedValues().getExtraData().singleValues["battery"] = {"<b>12.6</b>", 0};
  EXPECT_EQ(panel.currentLine().text, L"Bat: <b>12.6</b>");
  hub->getPushedValues().getExtraData().singleValues.clear();
  EXPECT_EQ(panel.currentLine().text, L"Bat: ");

  TextPanelFactory factory(context.get(), uses());
  IniFile ini;
  ini.set("P1", "label", "Bat: ");
  ini.set("P1", "key", "battery");
  factory.loadSetupFromIni(&ini, "P1");
  std::unique_ptr<IPanel> made(factory.Create());
  hub->getPushedValues().getExtraData().singleValues["battery"] = {"11.9", 1};
  EXPECT_EQ(static_cast<TextPanel*>(made.get())->currentLine().text, L"Bat: 11.9");
}

TEST_F(ValuePanelTest, TheBarPanelsLabelsAndABoundOnItsItems) {
  const struct {
    const char* option;
    std::vector<std::wstring> labels;
  } cases[] = {{"A,,B", {L"A", L"", L"B"}}, {"A,B,", {L"A", L"B"}}, {"", {}}, {" C1 , C2", {L" C1 ", L" C2"}}};
  for (const auto& c : cases) EXPECT_EQ(barLabelsOf(c.option), c.labels) << c.option;

  // From 100 items on the margins alone would outgrow the panel: the items beyond the bound are
  // left out and the log says so once.
  RPCSensorAPI::GenericValues values;
  values.multiValues["cells"].assign(150, RPCSensorAPI::ValueWithFill{0.5f, "3.9", 0});
  const std::vector<std::wstring> labels(120, L"C");
  EXPECT_EQ(drawBarDisplay(context.get(), core::rect<int>(0, 0, 300, 200), labels, "cells", values), 150 - MAX_BARS);
  EXPECT_EQ(drawBarDisplay(context.get(), core::rect<int>(0, 0, 300, 200), labels, "other", values), 120 - MAX_BARS);
  EXPECT_EQ(drawBarDisplay(context.get(), core::rect<int>(0, 0, 300, 200), {L"A"}, "cells", {}), 0u);

  hub->getPushedValues().getExtraData().multiValues = values.multiValues;
  BarPanel panel(context.get(), uses(), labels, "cells");
  DiagnosticsCapture messages;
  panel.render(core::rect<int>(0, 0, 300, 200));
  panel.render(core::rect<int>(0, 0, 300, 200));
  EXPECT_EQ(messages.take(), "Bar panel cells shows 99 items; 51 more are left out\n");
}

}  // namespace
