// The engine channels: what each kind makes of the unit's raw readings, the calibration table,
// the names and the smoothing.

#include "Aircraft.h"
#include "AircraftCounterInputs.h"
#include "AnalogSensorIndication.h"
#include "CounterSensorIndication.h"
#include "Engine_Data.h"
#include "ManualClock.h"
#include "ThermocoupleSensorIndication.h"
#include "standardProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

IniFile engineIniOf(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

TEST(AnalogSensorIndication, TurnsTheReadingIntoItsQuantity) {
  // The same 4095 gives 36.3 as supply voltage and 14.3 as voltage. For a resistance, 4074 still
  // gives a number and 4075 already infinity, the sign of an open input. A type text that is not
  // known is read as voltage, hence its 14.3.
  const struct {
    const char* type;
    uint16_t reading;
    double expected;
  } cases[] = {
      {"resistance", 0, 0.0},         {"resistance", 2048, 499.1},     {"resistance", 4074, 96785.0},
      {"resistance", 4075, infinity}, {"resistance", 4094, infinity},  {"supply voltage", 4095, 36.3},
      {"voltage", 4095, 14.3},        {"voltage (fine)", 4095, 3.3},   {"voltage (high)", 4095, 28.6},
      {"raw", 1234, 1234.0},          {"no such quantity", 4095, 14.3}, {"current", 4095, 0.0286683},
  };
  for (const auto& c : cases) {
    AnalogSensorIndication channel(1);
    channel.loadFromIni(engineIniOf(std::string("[s]\ntype = ") + c.type + "\n"), "s");
    Engine_Data record;
    record.analog[0] = c.reading;
    const double value = channel.getValue(record);
    // Infinity has a branch of its own because the difference of two infinities is NaN and says
    // nothing about nearness.
    if (std::isinf(c.expected)) {
      EXPECT_TRUE(std::isinf(value)) << c.type << " " << c.reading;
    } else {
      // One part in ten thousand, but at least 0.0001: 96785 may be off by about 9.7, while an
      // expected 0 would otherwise allow no difference at all.
      EXPECT_NEAR(value, c.expected, std::max(0.0001, c.expected * 0.0001)) << c.type << " " << c.reading;
    }
  }
}

TEST(AnalogSensorIndication, MapsThroughItsSortedCalibrationTable) {
  const IniFile& set = standardEngineSensorSet();
  AnalogSensorIndication supply(8);
  supply.loadFromIni(set, "AnalogSensor7");
  AnalogSensorIndication amps(9);
  amps.loadFromIni(set, "AnalogSensor8");
  ASSERT_EQ(amps.getCalibration().size(), 3u);
  EXPECT_EQ(amps.getCalibration()[0].input, 0.0);
  EXPECT_EQ(amps.getCalibration()[2].input, 3.3);
  AnalogSensorIndication tiny(1);
  // With this as the only stored point there is no line to map along, and 3.0 comes back as 3.0.
  tiny.loadFromIni(engineIniOf("[s]\nC0.quantity = 0.00005\nC0.outputValue = 7\n"), "s");
  AnalogSensorIndication narrow(1);
  // One of the four entries has a quantity that is no number and one has no output value; a table
  // of two points is left. The input 1.0 has to give the 10 of its own point although the next
  // quantity is only 0.00005 away.
  narrow.loadFromIni(engineIniOf("[s]\nC0.quantity = 1\nC0.outputValue = 10\nC3.quantity = 1.00005\nC3.outputValue = 20\n"
                           "C4.quantity = x\nC4.outputValue = 5\nC5.quantity = 4\n"),
                     "s");
  const struct {
    const AnalogSensorIndication& channel;
    double input;
    double expected;
  } cases[] = {
      {supply, 23.3, 24.0}, {supply, 11.65, 12.0}, {amps, 0.825, -15.5}, {amps, 3.3, 31.0},
      {amps, 4.95, 62.0},   {amps, -1.65, -62.0},  {tiny, 3.0, 3.0},     {narrow, 1.0, 10.0},
  };
  // The table of amps leads from -31 at 0 to 31 at 3.3, and the slope goes on beyond both ends:
  // 4.95 lies 1.65 past the last point, half the span, and gives 31 + 31 = 62.
  for (const auto& c : cases) EXPECT_NEAR(c.channel.calibrated(c.input), c.expected, 1e-9) << c.input;
  EXPECT_EQ(narrow.getCalibration().size(), 2u);
  EXPECT_TRUE(std::isinf(supply.calibrated(infinity)));
}

TEST(EngineSensorIndication, BreaksALongNameAtTheUnderscoreNearestItsMiddle) {
  const struct {
    const wchar_t* name;
    const wchar_t* broken;
  } cases[] = {
      {L"Oil_Temp_Left", L"Oil_Temp\nLeft"}, {L"EGT_Cyl_2", L"EGT\nCyl_2"}, {L"A_B_C_D", L"A_B\nC_D"},
      {L"a_b", L"a\nb"}, {L"ab_", L"ab_"}, {L"_ab", L"_ab"}, {L"plain", L"plain"}, {L"_", L"_"}, {L"", L""},
  };
  // Oil_Temp_Left has underscores at 3 and 8 and its middle at 6.5, so the one at 8 becomes the
  // line break. An underscore at the start or the end is left alone, since breaking there would
  // make an empty line.
  for (const auto& c : cases) EXPECT_EQ(AEngineSensorIndication::breakName(c.name), c.broken) << c.name;
}

TEST(EngineSensorIndication, EachInputHasItsRecordIndexSectionAndName) {
  Engine_Data record;
  // The value is 100 plus the index, so a reading tells which slot it came from. Input 9 reads
  // slot 8, but input 10 reads slot 10: slot 9 is passed over, and the section names pass over 9
  // in the same way.
  for (int i = 0; i < Engine_Data::ANALOG_COUNT; ++i) record.analog[i] = static_cast<uint16_t>(100 + i);
  const struct {
    uint8_t input;
    const char* section;
    const wchar_t* interface;
    double raw;
  } analog[] = {{1, "AnalogSensor0", L"A1", 100}, {9, "AnalogSensor8", L"A9", 108},
                {10, "AnalogSensor10", L"A10", 110}, {12, "AnalogSensor12", L"A12", 112}};
  for (const auto& c : analog) {
    AnalogSensorIndication channel(c.input);
    channel.loadFromIni(engineIniOf("[s]\ntype = raw\n"), "s");
    EXPECT_EQ(channel.getIniName(), c.section);
    EXPECT_EQ(channel.getInterfaceName(), c.interface);
    EXPECT_EQ(channel.getValue(record), c.raw);
  }
  EXPECT_EQ(ThermocoupleSensorIndication(3).getIniName(), "ThcSensor3");
  EXPECT_EQ(ThermocoupleSensorIndication(3).getInterfaceName(), L"T4");
  EXPECT_EQ(CounterSensorIndication(1).getIniName(), "CounterSensor1");
  EXPECT_EQ(CounterSensorIndication(1).getInterfaceName(), L"C2");
  // These numbers lie past the last input of their kind. Analog and thermocouple channels then
  // give NaN, a counter gives 0.
  EXPECT_TRUE(std::isnan(AnalogSensorIndication(13).getValue(record)));
  EXPECT_TRUE(std::isnan(ThermocoupleSensorIndication(8).getValue(record)));
  EXPECT_EQ(CounterSensorIndication(2).getValue(record), 0.0);
}

TEST(ThermocoupleSensorIndication, ReadsOtherElementsBackThroughTypeK) {
  Engine_Data record;
  // In tenths of a degree, so the type K channel gives 500.0.
  record.thermocouple[0] = 5000;
  record.coldJunctionTemperature = 250;
  ThermocoupleSensorIndication k(0);
  k.loadFromIni(engineIniOf("[s]\ntype = K\n"), "s");
  ThermocoupleSensorIndication j(0);
  j.loadFromIni(engineIniOf("[s]\ntype = J\n"), "s");
  ThermocoupleSensorIndication unknown(0);
  unknown.loadFromIni(engineIniOf("[s]\ntype = k\n"), "s");
  EXPECT_EQ(k.getValue(record), 500.0);
  EXPECT_EQ(unknown.getElementType(), Thermocouple::K);
  EXPECT_EQ(j.getElementType(), Thermocouple::J);
  // A type J element gives more voltage per degree than a type K one.
  EXPECT_LT(j.getValue(record), 480.0);
  EXPECT_GT(j.getValue(record), 300.0);
  // The type J channel hands this reading on as -273.2, without the conversion it applies to the
  // 500 degrees above.
  record.thermocouple[0] = -2732;
  EXPECT_EQ(j.getValue(record), -273.2);
}

TEST(CounterSensorIndication, CountsPerRevolutionAndKeepsItsParameters) {
  CounterSensorIndication counter(0);
  counter.loadFromIni(engineIniOf("[s]\nticksPerRevolution = 2\nminRisePeriod = 300\nisPositiveLogic = 0\n"), "s");
  Engine_Data record;
  record.counters[0].ticks = 100;
  // 100 ticks at 2 per revolution are 50 revolutions, and the channel gives six times that.
  EXPECT_EQ(counter.getValue(record), 300.0);
  const CounterSensorIndication::CounterParams params = counter.getCounterParams();
  EXPECT_EQ(params.minRisePeriod, 300);
  EXPECT_EQ(params.minPeakTime, 125);
  EXPECT_EQ(params.isPositiveLogic, 0);
  EXPECT_EQ(params.channel, 0);

  // A missing section gives every default.
  CounterSensorIndication missing(1);
  missing.loadFromIni(IniFile(), "none");
  EXPECT_EQ(missing.getName(), L"");
  // The default of 1 makes one tick one revolution and keeps the division by it defined.
  EXPECT_EQ(missing.getTicksPerRevolution(), 1.0);
  EXPECT_EQ(missing.getCounterParams().minRisePeriod, 250);
  EXPECT_EQ(missing.getCounterParams().isPositiveLogic, 1);
  AnalogSensorIndication analog(1);
  analog.loadFromIni(IniFile(), "none");
  EXPECT_EQ(analog.getQuantity(), AnalogSensorIndication::VOLTAGE);
  EXPECT_TRUE(analog.getCalibration().empty());
}

// The sensor unit filters its pulse inputs with what the profile's counter channels say; the other
// channels are none of its business.
TEST(AircraftCounterInputs, AreTheProfilesCounterChannelsInOrder) {
  // The link is given, so the standard set stays out. The first counter has no section here, yet
  // it must still appear in the result, with the defaults 250, 125 and positive logic.
  IniFile ini = engineIniOf("[A0]\nName = Piper\nengineSensorLink = L\n"
                            "[L.CounterSensor1]\nminRisePeriod = 300\nminPeakTime = 90\nisPositiveLogic = 0\n");
  Aircraft piper(ini, "A0");
  AircraftCounterInputs reader;
  const std::vector<CounterInput> inputs = reader.counterInputsOf(&piper);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].channel, 0);
  EXPECT_EQ(inputs[0].minRisePeriodUs, 250u);
  EXPECT_EQ(inputs[0].minPeakTimeUs, 125u);
  EXPECT_TRUE(inputs[0].positiveLogic);
  EXPECT_EQ(inputs[1].channel, 1);
  EXPECT_EQ(inputs[1].minRisePeriodUs, 300u);
  EXPECT_EQ(inputs[1].minPeakTimeUs, 90u);
  EXPECT_FALSE(inputs[1].positiveLogic);
  EXPECT_TRUE(reader.counterInputsOf(nullptr).empty());
}

TEST(EngineSensorIndication, SmoothsOnTheProgramClockAndRestartsAfterANonFiniteValue) {
  ManualClock clock(100.0);
  AnalogSensorIndication channel(1);
  channel.loadFromIni(engineIniOf("[s]\ntype = raw\n"), "s");
  Engine_Data record;
  record.analog[0] = 1000;
  EXPECT_EQ(channel.getFilteredValue(record), 1000.0);
  record.analog[0] = 2000;
  clock.advanceMs(50);
  // 50 ms after the last result is too soon for a new one, so 1000 is returned again. The call
  // does not restart the interval either: the next one is weighed as a full second and gives 1850.
  EXPECT_EQ(channel.getFilteredValue(record), 1000.0);
  clock.advanceMs(950);
  // The old value keeps the weight 0.15 after one second.
  EXPECT_NEAR(channel.getFilteredValue(record), 1000 * 0.15 + 2000 * 0.85, 1e-6);

  AnalogSensorIndication open(1);
  open.loadFromIni(engineIniOf("[s]\ntype = resistance\n"), "s");
  record.analog[0] = 1000;
  // Called only for its effect: it leaves a finite old value in the filter before the input opens.
  open.getFilteredValue(record);
  record.analog[0] = 4095;
  clock.advanceSecs(1);
  EXPECT_TRUE(std::isinf(open.getFilteredValue(record)));
  record.analog[0] = 2048;
  clock.advanceMs(10);
  // The new value is there in full after only 10 ms. Had the infinity stayed as the old value, a
  // mixture with it would be infinite too, and the channel could not recover.
  EXPECT_NEAR(open.getFilteredValue(record), 499.1, 0.1);
}

}  // namespace
