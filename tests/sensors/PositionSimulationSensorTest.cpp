/*
 * Exercises the simulated position source through a fake host that stands in for the dialog, the
 * chart data and the error display. The typed texts are first checked alone, through the functions
 * that turn them into a heading and an altitude. The sensor tests then follow one path: Update or
 * OnCalibrate asks the host whether chart data exist, the host runs the dialog, and the dialog
 * calls setSimulation on the sensor. After that the records, warnings and time stamps read from
 * the sensor must match the pick.
 */
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IPositionSimulationHost.h"
#include "ManualClock.h"
#include "Position_Data.h"
#include "PositionSimulationSensor.h"
#include "PositionSimulationSensorFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Picks the scripted location whenever the dialog runs.
class FakeSimulationHost : public IPositionSimulationHost {
 public:
  bool hasChartData() override { return chartData; }
  void runLocationDialog(PositionSimulationSensor& sensor) override {
    ++dialogs;
    // The location is given as longitude, then latitude. The texts become 270 degrees and 305
    // metres (1000 * 0.3048 = 304.8, rounded), the values the tests below expect.
    sensor.setSimulation({11.5, 48.25}, simulationHeading(L"-90"), simulationAltitudeMetres(L"1000", 0.3048));
  }
  void showError(const std::wstring& text) override { errors.push_back(text); }
  // The sensor reports this number as its ground speed.
  int getCruiseSpeed() override { return 140; }

  // Starts out false so that a test can watch the sensor before a dialog is possible, then set it.
  bool chartData = false;
  int dialogs = 0;
  std::vector<std::wstring> errors;
};

TEST(PositionSimulationSensorTest, TypedHeadingAndAltitude) {
  struct Heading {
    const wchar_t* text;
    int degrees;
  };
  // A heading wraps into 0 to 359, so -90 gives 270 and 720 gives 0. Leading blanks are skipped,
  // reading stops at the first character that is no digit (" 45x" gives 45), and a text without a
  // number counts as 0.
  for (const Heading& h : {Heading{L"-90", 270}, Heading{L"720", 0}, Heading{L"359", 359}, Heading{L"abc", 0},
                           Heading{L" 45x", 45}, Heading{L"-720", 0}}) {
    EXPECT_EQ(h.degrees, simulationHeading(h.text)) << h.text;
  }
  struct Altitude {
    const wchar_t* text;
    double metresPerUnit;
    int metres;
  };
  // The result is rounded to the nearest metre, with halves going away from zero: 3 * 0.5 = 1.5
  // gives 2 and -1.5 gives -2. The last two rows sit exactly on the limits, 60000 and -1500 units
  // of 0.3048 m, and are still taken as typed.
  for (const Altitude& a : {Altitude{L"1000", 0.3048, 305}, Altitude{L"-3", 0.3048, -1}, Altitude{L"250", 1, 250},
                            Altitude{L"x", 0.3048, 0}, Altitude{L"3", 0.5, 2}, Altitude{L"-3", 0.5, -2},
                            Altitude{L"60000", 0.3048, 18288}, Altitude{L"-1500", 0.3048, -457}}) {
    EXPECT_EQ(a.metres, simulationAltitudeMetres(a.text, a.metresPerUnit)) << a.text;
  }
}

// An altitude no aircraft flies is held to the range in whole units of the pilot's unit, and the
// value says it was changed; one within the range is taken as typed.
TEST(PositionSimulationSensorTest, TheAltitudeIsHeldToWhatFlies) {
  struct Altitude {
    const wchar_t* text;
    double metresPerUnit;
    long taken;
    int metres;
  };
  // The range runs from -457.2 m to 18288 m, and a limit is cut towards zero to a whole unit. With
  // 1852 m per unit the upper limit is 18288 / 1852 = 9.87, so 9 units or 16668 m are taken, and
  // the lower limit becomes 0. The row of twenty nines exceeds 64 bits and must still end at the
  // upper limit instead of wrapping.
  for (const Altitude& a : {Altitude{L"1000000000", 0.3048, 60000, 18288}, Altitude{L"60001", 0.3048, 60000, 18288},
                            Altitude{L"-5000", 0.3048, -1500, -457}, Altitude{L"20000", 1, 18288, 18288},
                            Altitude{L"-458", 1, -457, -457}, Altitude{L"99999999999999999999", 1852, 9, 16668},
                            Altitude{L"-1", 1852, 0, 0}, Altitude{L"1500", 0.3048, 1500, 457}}) {
    const SimulationValue value = simulationAltitudeValue(a.text, a.metresPerUnit);
    EXPECT_EQ(value.taken, a.taken) << a.text;
    // Comparing texts works because the rows are written just as to_wstring would print them; a
    // leading blank or plus sign in a new row would count as a change here.
    EXPECT_EQ(value.changed(), std::wstring(a.text) != std::to_wstring(a.taken)) << a.text;
    EXPECT_EQ(simulationAltitudeMetres(a.text, a.metresPerUnit), a.metres) << a.text;
  }
  // A wrapped heading counts as changed too, since 720 is taken as 0.
  EXPECT_TRUE(simulationHeadingValue(L"720").changed());
  EXPECT_FALSE(simulationHeadingValue(L"359").changed());
}

TEST(PositionSimulationSensorTest, OpensTheDialogOnceChartDataExistAndStandsAtThePick) {
  FakeSimulationHost host;
  PositionSimulationSensor sensor(&host);
  EXPECT_FALSE(sensor.Update());
  EXPECT_EQ(0, host.dialogs);
  host.chartData = true;
  // The first Update with chart data opens the dialog and the second must not open it again. Both
  // return false, even the one that places the aircraft.
  EXPECT_FALSE(sensor.Update());
  EXPECT_FALSE(sensor.Update());
  EXPECT_EQ(1, host.dialogs);
  // Calibrating opens the dialog on demand, whether or not it has run before.
  EXPECT_TRUE(sensor.OnCalibrate());
  EXPECT_EQ(2, host.dialogs);
  EXPECT_EQ(L"Location", sensor.getCalibLabelOverride());
  EXPECT_EQ("Position Simulation", sensor.getName());

  // The casts are unchecked, so the type asked for has to match the class it is cast to.
  auto* position = static_cast<Position_Data*>(sensor.getData(ISensorData::POSITION));
  auto* fix = static_cast<GPS_Data*>(sensor.getData(ISensorData::GPS));
  EXPECT_EQ(11.5, position->longitude);
  EXPECT_EQ(48.25, position->latitude);
  EXPECT_EQ(48.25, fix->latitude);
  // The altitude is the rounded whole metre, not 304.8.
  EXPECT_EQ(305.0, fix->altitude);
  EXPECT_EQ(270.0, fix->groundTrack);
  EXPECT_EQ(305.0, static_cast<Altitude_Data*>(sensor.getData(ISensorData::ALTITUDE))->altitude);
  EXPECT_EQ(270.0, static_cast<Heading_Data*>(sensor.getData(ISensorData::HEADING))->heading);
  EXPECT_EQ(140.0, static_cast<GroundSpeed_Data*>(sensor.getData(ISensorData::GROUND_SPEED))->groundSpeed);
  // The comparison below is exact, so the expected matrix has to be built with the same divisor as
  // the sensor's. Another rounding of degrees per radian could change the last digits and fail the
  // test.
  const Matrix3x3 expected = createYawMatrix(270 / 57.29577950560105);
  const Matrix3x3& m = static_cast<Attitude_Data*>(sensor.getData(ISensorData::ATTITUDE))->matrix;
  EXPECT_EQ(expected.m00, m.m00);
  EXPECT_EQ(expected.m02, m.m02);
  EXPECT_EQ(expected.m11, m.m11);
}

// Until the first pick it is the null sensor; from then on what a pick set is good and current at
// every step (else each instrument would show its flag), the rest stays wrong, and the logbook never
// takes the standing aircraft for a flight.
TEST(PositionSimulationSensorTest, APickIsGoodAndCurrentAtEveryStep) {
  ManualClock clock(100.0);
  FakeSimulationHost host;
  PositionSimulationSensor sensor(&host);
  // These are the six kinds of data a pick fills in.
  const ISensorData::Type placed[] = {ISensorData::POSITION, ISensorData::GPS,      ISensorData::ALTITUDE,
                                      ISensorData::HEADING,  ISensorData::ATTITUDE, ISensorData::GROUND_SPEED};
  // Without chart data this Update cannot open the dialog, so the sensor still has no pick when
  // the warnings are read.
  sensor.Update();
  for (ISensorData::Type type : placed) {
    EXPECT_EQ(ISensor::WRONG, sensor.getWarning(type)) << type;
    EXPECT_EQ(0u, sensor.lastTimeUpdated(type)) << type;
  }
  host.chartData = true;
  EXPECT_FALSE(sensor.Update());
  ASSERT_EQ(1, host.dialogs);
  // Time stamps are in milliseconds while the clock counts seconds: 100 s gives 100000, and the 30
  // s step further down adds 30000.
  const auto picked = static_cast<uint32_t>(clock.secs() * 1000);
  for (ISensorData::Type type : placed) {
    EXPECT_EQ(ISensor::GOOD, sensor.getWarning(type)) << type;
    EXPECT_EQ(picked, sensor.lastTimeUpdated(type)) << type;
  }
  for (ISensorData::Type type : {ISensorData::AIR_SPEED, ISensorData::VERTICAL_SPEED, ISensorData::TRAFFIC}) {
    EXPECT_EQ(ISensor::WRONG, sensor.getWarning(type)) << type;
    EXPECT_EQ(0u, sensor.lastTimeUpdated(type)) << type;
  }
  clock.advanceSecs(30);
  // The return value and the time stamps are separate matters: Update reports nothing new, yet it
  // moves the stamps on to the present.
  EXPECT_FALSE(sensor.Update()) << "a standing aircraft brings no new data";
  EXPECT_EQ(picked + 30000, sensor.lastTimeUpdated(ISensorData::GPS));
  EXPECT_FALSE(sensor.isUsableForAutomaticLogging());
}

TEST(PositionSimulationSensorTest, WithoutChartDataTheDialogExplainsWhy) {
  FakeSimulationHost host;
  PositionSimulationSensor sensor(&host);
  // OnCalibrate returns true even though no dialog could be shown; the failure reaches the pilot
  // through showError.
  EXPECT_TRUE(sensor.OnCalibrate());
  // Has to stop the test on failure, because errors[0] is read next.
  ASSERT_EQ(1u, host.errors.size());
  EXPECT_EQ(L"Error: No chart data installed.\nYou need to install chart data to use a location.", host.errors[0]);
  EXPECT_EQ(0, host.dialogs);

  PositionSimulationSensorFactory factory(&host);
  EXPECT_EQ("Position Simulation", factory.getName());
  // The factory announces far more types than the six a pick places; radar data is one of the
  // extra ones.
  EXPECT_EQ(25u, factory.getSupportedDataTypes().size());
  EXPECT_TRUE(factory.isDataTypeSupported(ISensorData::RADAR_DATA));
  EXPECT_TRUE(factory.setup(nullptr, "S1"));
  // Create hands over ownership, so the pointer goes straight into a unique_ptr.
  std::unique_ptr<ISensor> made(factory.Create());
  EXPECT_EQ("Position Simulation", made->getName());
}

}  // namespace
