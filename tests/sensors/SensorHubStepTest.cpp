#include "HubFixture.h"

#include "Altitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using T = ISensorData::Type;

class SensorHubStepTest : public HubTest {
 protected:
  // One sensor S1 serving the given types by default, with traffic warnings up to 1000 ft.
  ScriptedSensor* loadOneSensor(std::vector<T> types) {
    config.set("", "enableTrafficWarnings", "1");
    config.set("", "trafficWarningAlitude", "1000");
    return HubTest::loadOneSensor(std::move(types));
  }

  void writeBattery(const std::string& directory, const char* capacity, const char* status) {
    if (capacity) tmp.write(directory + "/capacity", std::string(capacity) + "\n");
    if (status) tmp.write(directory + "/status", std::string(status) + "\n");
  }

  // Advances the clock past the battery's poll interval and steps.
  void pollStep() {
    clock.advanceSecs(1.5);
    hub->Update();
  }
};

TEST_F(SensorHubStepTest, SensorsWithNewDataReachEveryForwarderBeforeTheNextSensorIsPolled) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  config.set("", "SensorCount", "4");
  for (int i = 1; i <= 3; ++i) configureSensor(i, 0);
  hub->loadSensorSettingsFromIni(&config, false);
  hub->getForwarders().addSensorForwarder(new RecordingForwarder("f1", &calls), -1);
  hub->getForwarders().addSensorForwarder(new RecordingForwarder("f2", &calls), -1);
  sensor(2)->updates = {true};
  calls.clear();
  hub->Update();
  const SensorCallLog expected = {"update A@S1", "update A@S2", "f1 <- A@S2", "f2 <- A@S2", "update A@S3", "logbook"};
  EXPECT_EQ(calls, expected);
}

// New values change what the instruments show; a step without any leaves the screen as it was.
TEST_F(SensorHubStepTest, OnlyNewSensorDataAsksForARedraw) {
  ScriptedSensor* s = loadOneSensor({ISensorData::GPS});
  s->updates = {false, true, false};
  for (const bool fresh : {false, true, false}) {
    takeRedrawRequest();
    hub->Update();
    EXPECT_EQ(takeRedrawRequest(), fresh);
  }
}

// A still screen lets the loop sleep long unless a sensor reads its link only when polled; the
// stand-in for unserved types never does.
TEST_F(SensorHubStepTest, TheLoopKeepsPollingOnlyWhileASensorReadsInItsPass) {
  ScriptedSensor* s = loadOneSensor({ISensorData::GPS});
  for (const bool polls : {true, false, true}) {
    s->polls = polls;
    hub->Update();
    EXPECT_EQ(loopPollsInput(), polls);
  }
}

TEST_F(SensorHubStepTest, OverallWarningIsTheWorstOfPositionAttitudeHeadingAndAltitude) {
  ScriptedSensor* s = loadOneSensor({ISensorData::POSITION, ISensorData::ATTITUDE, ISensorData::HEADING,
                                     ISensorData::ALTITUDE, ISensorData::GPS});
  s->warnings[ISensorData::GPS] = ISensor::WRONG;
  hub->Update();
  EXPECT_EQ(hub->getDefaultSensorsWarningLevel(), ISensor::GOOD);
  s->warnings[ISensorData::POSITION] = ISensor::WRONG;
  s->warnings[ISensorData::HEADING] = ISensor::MAYBE_WRONG;
  hub->Update();
  EXPECT_EQ(hub->getDefaultSensorsWarningLevel(), ISensor::WRONG);

  // A null-sensor default counts as wrong.
  hub.reset();
  config = IniFile();
  loadOneSensor({ISensorData::POSITION, ISensorData::ATTITUDE, ISensorData::HEADING});
  hub->Update();
  EXPECT_EQ(hub->getDefaultSensorsWarningLevel(), ISensor::WRONG);
}

TEST_F(SensorHubStepTest, VerticalSpeedFromPressureFeedsTheRateBetweenTwoRecords) {
  ScriptedSensor* s = loadOneSensor({ISensorData::OUTSIDE_PRESSURE});
  auto* p = s->set(new Pressure_Data(1000.0, false, 1000));
  hub->Update();
  EXPECT_EQ(hub->getFlightData().derived().verticalSpeed, 0.0);  // the first record only sets the start
  // 5 m higher, 1000 ms later.
  p->pressure = calcPressureFromAltitude(calcAltitudeFromPressure(1000.0, 1013.25) + 5.0, 1013.25);
  p->timeStamp = 2000;
  clock.advanceSecs(1.0);
  hub->Update();
  EXPECT_NEAR(hub->getFlightData().derived().verticalSpeed, 5.0, 1e-6);
}

TEST_F(SensorHubStepTest, VerticalSpeedRecordsAreFedOncePerTimeStamp) {
  config.set("", "deriveVerticalSpeedFromPressure", "0");
  ScriptedSensor* s = loadOneSensor({ISensorData::VERTICAL_SPEED});
  auto* v = s->set(new VerticalSpeed_Data(2.0, 10));
  hub->Update();
  EXPECT_DOUBLE_EQ(hub->getFlightData().derived().verticalSpeed, 2.0);
  v->verticalSpeed = 4.0;  // the same time stamp: not fed again
  clock.advanceSecs(2.0);
  hub->Update();
  EXPECT_DOUBLE_EQ(hub->getFlightData().derived().verticalSpeed, 2.0);
  v->timeStamp = 20;
  clock.advanceSecs(2.0);
  hub->Update();
  // Four seconds after the first input the old value keeps a quarter of its weight.
  EXPECT_NEAR(hub->getFlightData().derived().verticalSpeed, 3.5, 1e-9);
}

TEST_F(SensorHubStepTest, PowerMessagesFollowTheBatteryStatus) {
  makeHub();
  hub->loadSensorSettingsFromIni(&config, false);
  hub->Update();
  EXPECT_EQ(hub->getBatteryState(), 0);  // no battery files: nothing read, nothing shown

  // Capacity only under BAT1 and status only under BAT0: each comes from where it is found.
  writeBattery("BAT0", nullptr, "Charging");
  writeBattery("BAT1", "80", nullptr);
  pollStep();
  EXPECT_EQ(hub->getBatteryState(), 2);
  EXPECT_DOUBLE_EQ(hub->getBatteryFill(), 0.8);
  EXPECT_EQ(panels.find(L"\nExternal"), L"");

  writeBattery("BAT0", nullptr, "Discharging");
  pollStep();
  EXPECT_EQ(panels.find(L"\nExternal"), L"\nExternal power lost.\n");
  writeBattery("BAT0", nullptr, "Full");
  pollStep();
  EXPECT_EQ(panels.find(L"\nExternal"), L"");

  // Polled at most once a second.
  writeBattery("BAT1", "50", nullptr);
  clock.advanceSecs(0.5);
  hub->Update();
  EXPECT_DOUBLE_EQ(hub->getBatteryFill(), 0.8);
}

// The battery panel shows the state and the charge: a change asks for a redraw, a poll that finds
// the same battery does not.
TEST_F(SensorHubStepTest, AChangedBatteryAsksForARedraw) {
  makeHub();
  hub->loadSensorSettingsFromIni(&config, false);
  writeBattery("BAT0", "80", "Discharging");
  pollStep();
  EXPECT_TRUE(takeRedrawRequest());
  pollStep();
  EXPECT_FALSE(takeRedrawRequest());
  writeBattery("BAT0", "79", nullptr);
  pollStep();
  EXPECT_TRUE(takeRedrawRequest());
  writeBattery("BAT0", nullptr, "Charging");
  pollStep();
  EXPECT_TRUE(takeRedrawRequest());
}

TEST_F(SensorHubStepTest, LowBatteryMessageRepeatsOnlyWhenTheFillMoves) {
  makeHub();
  hub->loadSensorSettingsFromIni(&config, false);
  writeBattery("BAT0", "16", "Discharging");
  pollStep();
  EXPECT_EQ(panels.find(L"\nLow"), L"");
  writeBattery("BAT0", "15", nullptr);
  pollStep();
  EXPECT_EQ(panels.find(L"\nLow"), L"\nLow Battery: 15%\n");
  const int sets = panels.setCount;
  pollStep();
  EXPECT_EQ(panels.setCount, sets);
  writeBattery("BAT0", "14", nullptr);
  pollStep();
  EXPECT_EQ(panels.find(L"\nLow"), L"\nLow Battery: 14%\n");
}

TEST_F(SensorHubStepTest, ChargeSpeedNeedsTwoChangesOfTheFill) {
  makeHub();
  hub->loadSensorSettingsFromIni(&config, false);
  double rate = 123.0;
  writeBattery("BAT0", "50", "Charging");
  pollStep();
  EXPECT_FALSE(hub->getBatteryChargeSpeed(rate));
  EXPECT_EQ(rate, 123.0);
  writeBattery("BAT0", "60", nullptr);
  pollStep();
  ASSERT_TRUE(hub->getBatteryChargeSpeed(rate));
  EXPECT_GT(rate, 0.0);
  EXPECT_DOUBLE_EQ(hub->getLastChargeSpeedMeasurementTime(), 103.0);
}

class TrafficStepTest : public SensorHubStepTest {
 protected:
  void SetUp() override {
    s = loadOneSensor({ISensorData::POSITION, ISensorData::TRAFFIC, ISensorData::HEADING, ISensorData::ALTITUDE,
                       ISensorData::TRUE_AND_MAGNETIC_HEADING});
    s->set(new Position_Data(10.0, 50.0, 1));
    s->set(new Altitude_Data(0.0, 1));
    traffic = s->set(new Traffic_Data);
  }

  // A target the distance north of the own position, the altitude above it (feet).
  TrafficElement* addTarget(uint32_t key, double nm, double feetAbove) {
    auto target = std::make_unique<TrafficElement>();
    target->longitude = 10.0;
    target->latitude = 50.0 + nm * 1852.0 / METRES_PER_DEGREE;
    target->altitude = feetAbove;
    target->capabilityIndex = 1000;  // geometric altitude, compared with the altitude record
    target->icaoAddress = key;
    TrafficElement* raw = target.get();
    traffic->traffic[key] = std::move(target);
    return raw;
  }

  std::wstring warning() { return panels.find(L"TRAFFIC"); }

  ScriptedSensor* s = nullptr;
  Traffic_Data* traffic = nullptr;
};

TEST_F(TrafficStepTest, BucketsCountTargetsWithinTheAltitudeLimit) {
  addTarget(1, 0.3, 200.0)->name = " D-EFGH ";
  hub->Update();
  EXPECT_EQ(warning(), L"TRAFFIC WARNING:\n<0.5NM +60m  ADS-B 1x\nClosest: Callsign: D-EFGH");
  EXPECT_EQ(panels.messages.begin()->second.colour, IPanelNotices::ALERT);
  EXPECT_EQ(panels.messages.begin()->second.durationMs, 5000);

  // 1500 ft above, beyond the 1000 ft limit: ignored entirely.
  panels.messages.clear();
  traffic->traffic[1]->altitude = 1500.0;
  hub->Update();
  EXPECT_EQ(warning(), L"");
}

TEST_F(TrafficStepTest, TargetsWithoutPositionCountByTheirRangeClass) {
  TrafficElement* t = addTarget(1, 0.0, TrafficElement::invalidInt);
  t->longitude = t->latitude = -360.0;
  t->capabilityIndex = 9;
  addTarget(2, 1.5, 100.0);
  hub->Update();
  EXPECT_EQ(warning(), L"TRAFFIC WARNING:\n<1.0NM Mode-S/C 1x\n<2.0NM +30m  ADS-B 1x\nClosest:");
  EXPECT_EQ(panels.messages.begin()->second.colour, IPanelNotices::CAUTION);
}

TEST_F(TrafficStepTest, TheOwnAircraftIsNeverCounted) {
  aircraft.icaoAddress = 7;
  aircraft.callsign = "d-abcd";
  addTarget(7, 0.2, 0.0);
  addTarget(8, 0.2, 0.0)->name = "D-ABCD";
  hub->Update();
  EXPECT_EQ(warning(), L"");
}

// The program makes its aircraft profiles after the hub and hands them over then.
TEST_F(TrafficStepTest, TheOwnAircraftHandedOverAfterTheHubIsLeftOut) {
  aircraft.icaoAddress = 7;
  hub->setAircraftSource(nullptr);
  addTarget(7, 0.2, 0.0);
  hub->Update();
  EXPECT_NE(warning(), L"") << "without profiles the own transponder is traffic";
  panels.messages.clear();
  hub->setAircraftSource(&aircraft);
  hub->Update();
  EXPECT_EQ(warning(), L"");
}

TEST_F(TrafficStepTest, ClockPositionOfTheClosestTargetRelativeToTheHeading) {
  struct Case {
    float trueHeading;
    double heading;
    long clock;
  };
  // The true heading of the combined record wins over the heading record unless it is not a number.
  const Case cases[] = {{0.0f, 90.0, 12}, {180.0f, 0.0, 6}, {NAN, 180.0, 6}, {15.0f, 0.0, 12}, {NAN, 14.0, 12}};
  addTarget(1, 0.2, 0.0);
  for (const Case& c : cases) {
    s->set(new ExtendedHeading_Data(c.trueHeading, NAN, 1));
    s->set(new Heading_Data(c.heading, 1));
    hub->Update();
    EXPECT_NE(warning().find(L"(" + std::to_wstring(c.clock) + L" o'clock)"), std::wstring::npos)
        << c.trueHeading << " " << c.heading << " " << warning();
  }
}

TEST_F(TrafficStepTest, DisabledWarningsShowNothing) {
  hub.reset();
  config.set("", "enableTrafficWarnings", "0");
  makeHub();
  addFactory("A", {ISensorData::POSITION, ISensorData::TRAFFIC});
  hub->loadSensorSettingsFromIni(&config, false);
  sensor(1)->set(new Position_Data(10.0, 50.0, 1));
  traffic = sensor(1)->set(new Traffic_Data);
  addTarget(1, 0.1, 0.0);
  hub->Update();
  EXPECT_EQ(warning(), L"");
}

}  // namespace
