/*
 * Exercises the USB sensor through its factory, with a fake unit instead of hardware and a fake
 * fusion that the tests can fill with records. Data travels in steps: the unit's messages are
 * queued and flushed, pass() lets the link read them, and Update() turns them into the records
 * that getData() hands out. A test that checks a record has to take these steps in that order.
 * Timeouts and repeat periods run on a clock that the tests advance by hand, so silence lasting
 * seconds costs no real time.
 */
#include "USBSensor.h"
#include "USBSensorFactory.h"
#include "USBSensorPrivate.h"

#include "FakeUSBUnit.h"
#include "FakeSensorFusion.h"
#include "HubFixture.h"

#include "DiagnosticsCapture.h"
#include "Heading_Data.h"
#include "ICounterInputReader.h"
#include "IniFile.h"
#include "NMEATestSentences.h"
#include "ThreadInfo.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every aircraft has the same two counter inputs; without one there are none.
class TwoCounterInputs : public ICounterInputReader {
 public:
  // The pointer is only compared with null and never followed, so a test may pass the address of
  // anything.
  std::vector<CounterInput> counterInputsOf(Aircraft* aircraft) override {
    if (!aircraft) return {};
    return {{0, 250, 125, true}, {1, 300, 90, false}};
  }
};

// The hub, the fake unit behind the factory and a fusion of the test's: the test plays the fusion
// thread with pass().
class USBSensorTest : public HubTest {
 protected:
  // The hub has to exist first, because the factory is built from its driver services.
  USBSensorTest() {
    makeHub();
    USBSensorFactory::Parts parts;
    parts.endpoints = unit.opener();
    parts.counterInputs = std::make_unique<TwoCounterInputs>();
    // Runs when the factory builds a sensor. Ownership of the fusion goes to the caller; the
    // fixture keeps a plain pointer so that a test can place records in it.
    parts.makeFusion = [this](IRawSource*, bool forceGroundtrack) {
      forcedGroundtrack = forceGroundtrack;
      auto made = std::make_unique<FakeSensorFusion>();
      fusion = made.get();
      return made;
    };
    factory = std::make_unique<USBSensorFactory>(nullptr, hub->driverServices(), std::move(parts));
  }

  USBSensor* create() {
    sensor.reset(static_cast<USBSensor*>(factory->Create()));
    return sensor.get();
  }
  // receiveAndLockData() returns with the link's data locked, so each call needs its unLock().
  void pass() {
    sensor->getLink()->receiveAndLockData(&thread, 0);
    sensor->getLink()->unLock();
  }
  // The unit is asked who it is and answers.
  void connect() {
    // The unit must first handle the identity calls the link sent when it was built; only then is
    // there an answer for pass() to read. A failed ASSERT leaves just this helper, and the calling
    // test goes on.
    unit.pump();
    pass();
    ASSERT_TRUE(sensor->getLink()->isUnitKnown());
  }
  // The air quality index takes bytes 11 to 14, in tenths (2510 stands for 251.0), and its
  // accuracy byte 15. Everything else stays zero.
  void sendEnvironment(uint8_t accuracy, uint32_t iaq) {
    Bytes payload(32, 0);
    std::memcpy(&payload[11], &iaq, 4);
    payload[15] = accuracy;
    unit.send(unitproc::SEND_ENVIRONMENT, payload);
    unit.flush();
    pass();
  }

  // Members are destroyed in reverse order, so the sensor, declared last, goes while its factory,
  // thread info and unit still exist. Keep it last.
  DiagnosticsCapture diagnostics;
  FakeUSBUnit unit;
  ThreadInfo thread;
  std::unique_ptr<USBSensorFactory> factory;
  FakeSensorFusion* fusion = nullptr;
  bool forcedGroundtrack = false;
  std::unique_ptr<USBSensor> sensor;
};

}  // namespace

TEST_F(USBSensorTest, TheFactoryOffersTheUnitWithItsOneSetting) {
  EXPECT_EQ(factory->getName(), "VOZ Azezade / Brimolith 2");
  EXPECT_EQ(factory->getSupportedDataTypes().size(), 24u);
  EXPECT_TRUE(factory->isDataTypeSupported(ISensorData::CAN_DATA));
  EXPECT_FALSE(factory->isDataTypeSupported(ISensorData::RADAR_DATA));
  EXPECT_EQ(std::wstring(USBSensorFactory::setupDescriptor),
            L"forceGroundtrack,Always prefer groundtrack instead of magnetometer,0,BOOLEAN;");
  EXPECT_FALSE(factory->setup(&config, "S1")) << "no form without a screen";

  // The setting must be loaded before create(), since it reaches the fusion only as an argument
  // when that is made.
  config.set("S1", "forceGroundtrack", "1");
  factory->loadSetupFromIni(&config, "S1");
  create();
  EXPECT_TRUE(forcedGroundtrack);
  EXPECT_EQ(sensor->getName(), "VOZ Azezade / Brimolith 2");
  ASSERT_NE(hub->getActiveRadioManager(), nullptr) << "the unit's radios are the hub's";
  sensor.reset();
  EXPECT_EQ(hub->getActiveRadioManager(), nullptr);
}

TEST_F(USBSensorTest, WithoutTheUnitEveryTypeIsWrongAndAttitudeFollowsTheHeading) {
  unit.setPlugged(false);
  create();
  Heading_Data heading(90.0, 1234);
  // The record is lent by address and stays the test's own, so it has to live through the Update()
  // below.
  fusion->records[ISensorData::HEADING] = &heading;
  clock.advanceSecs(2.0);
  pass();
  ASSERT_FALSE(sensor->getLink()->isConnected());
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type)
    EXPECT_EQ(sensor->getWarning(static_cast<ISensorData::Type>(type)), ISensor::WRONG) << type;
  sensor->Update();
  auto* traffic = static_cast<Traffic_Data*>(sensor->getData(ISensorData::TRAFFIC));
  ASSERT_NE(traffic, nullptr);
  EXPECT_TRUE(traffic->traffic.empty());
  auto* attitude = static_cast<Attitude_Data*>(sensor->getData(ISensorData::ATTITUDE));
  ASSERT_NE(attitude, nullptr);
  // The heading's own time stamp shows that the attitude was derived from that record.
  EXPECT_EQ(attitude->timeStamp, 1234u);
  const irr::core::vector3d<double> nose = attitude->matrix.getForwardVector();
  EXPECT_NEAR(nose.X, 1.0, 1e-9) << "heading 90: the nose points east";
}

TEST_F(USBSensorTest, PublishesEngineAndCANOncePerFrame) {
  create();
  connect();
  Bytes analog(26, 0);
  analog[0] = 100;  // channel 0 reads 100, then 200: 150 on average
  unit.send(unitproc::SEND_ANALOG_INPUTS, analog);
  analog[0] = 200;
  unit.send(unitproc::SEND_ANALOG_INPUTS, analog);
  // The identifier comes low byte first: 0x23, 0x01 is 0x123, the key looked up below. The last
  // byte is the frame's data.
  unit.send(unitproc::SEND_CAN_MESSAGES, {1, 0, 0x23, 0x01, 0, 0, 1, 0, 0x42});
  unit.flush();
  pass();
  // Both analog samples came in one pass and are averaged here. In whole numbers the corrected
  // value is 137 * 4095 / 4067 = 137.
  sensor->Update();
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::ENGINE_DATA), 1u);
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::CAN_DATA), 1u);
  // The accessory reported itself: readings are corrected for its converter's offset.
  EXPECT_EQ(static_cast<Engine_Data*>(sensor->getData(ISensorData::ENGINE_DATA))->analog[0],
            (150 - 13) * 4095 / 4067);
  auto* can = static_cast<CAN_Data*>(sensor->getData(ISensorData::CAN_DATA));
  ASSERT_EQ(can->frames.count(0x123), 1u);
  EXPECT_EQ(can->frames[0x123].data[0], 0x42);

  sensor->Update();
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::ENGINE_DATA), 0u) << "nothing new in this frame";
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::CAN_DATA), 0u);
}

TEST_F(USBSensorTest, WarnsOfBadAirAfterFortySecondsThenEveryMinute) {
  create();
  connect();
  // Sensitivity "low" (the hub's default): an IAQ above 250.9 is bad.
  sendEnvironment(3, 2510);
  std::vector<double> warnings;
  for (int second = 0; second <= 200; ++second) {
    sensor->Update();
    for (const auto& entry : panels.messages) {
      if (entry.second.text == L"WARNING: Bad air quality detected (VOC or CO)" && entry.second.durationMs == 60000) {
        warnings.push_back(second);
        // Removing the notice lets the next one be counted as new. The loop must end here, because
        // its iterator pointed at the erased entry.
        panels.messages.erase(entry.first);
        break;
      }
    }
    // Advancing after the Update() keeps the index equal to the seconds elapsed. At 121 exactly 60
    // s have passed since the warning at 61, which is not yet more than 60, so the next comes at
    // 122.
    clock.advanceSecs(1.0);
  }
  // Pending from second 0, warning after more than 40 s, shown when more than 60 s passed since
  // the link began and then since the last one.
  EXPECT_EQ(warnings, (std::vector<double>{61, 122, 183}));

  sendEnvironment(1, 2510);
  sensor->Update();
  EXPECT_EQ(sensor->getAirQualityState(), 0) << "an unsure air sensor warns of nothing";
}

TEST_F(USBSensorTest, AssemblesTheUnitsADSBFramesIntoTheTrafficPicture) {
  create();
  connect();
  unit.sendText(unitproc::SEND_ADSB_TEXT, "*8D4840D6202CC371C32CE0576098;\r\n");
  unit.flush();
  pass();
  sensor->Update();
  auto* traffic = static_cast<Traffic_Data*>(sensor->getData(ISensorData::TRAFFIC));
  // The key is the aircraft address, the three bytes after 8D in the frame.
  ASSERT_EQ(traffic->traffic.count(0x4840D6), 1u);
}

// FLARM's sentences come within the unit's NMEA: a target joins the traffic picture and leaves it
// after 10 s of silence; a status shows once per code, and only with a severity above 0.
TEST_F(USBSensorTest, TakesFlarmTrafficAndStatusFromTheUnitsNMEA) {
  create();
  connect();
  const auto flarm = [this](const std::string& body) {
    unit.sendText(unitproc::SEND_NMEA, nmeaSentence(body));
    unit.flush();
    pass();
    sensor->Update();
  };
  // Reads the notice and clears the panel, so the next call sees only what came after it. No
  // notice gives an empty text.
  const auto status = [this] {
    const std::wstring text = panels.find(L"FLARM");
    panels.messages.clear();
    return text;
  };
  flarm("PFLAE,A,2,11");
  ASSERT_EQ(panels.messages.size(), 1u);
  EXPECT_EQ(panels.messages.begin()->second.colour, IPanelNotices::ALERT);
  EXPECT_EQ(panels.messages.begin()->second.durationMs, 120000);
  EXPECT_EQ(status(), L"FLARM reduced funtionality:\nFirmware expired. Please update firmware (see Calib -> GNSS/Flarm).");
  // The severity differs from the first sentence but the code is again 11, so it is the code that
  // decides about repeats.
  flarm("PFLAE,A,3,11");
  EXPECT_EQ(status(), L"") << "each code once";
  // Severity 0 shows nothing and does not use up the code either: 21 still shows below at severity
  // 3.
  flarm("PFLAE,A,0,21");
  EXPECT_EQ(status(), L"");
  flarm("PFLAE,A,3,21");
  EXPECT_EQ(status(), L"FLARM fatal error:\nPower error.");
  flarm("PFLAA,0,100,-50,20,1,4B1A2C,90,,40,2.5,8");
  auto* traffic = static_cast<Traffic_Data*>(sensor->getData(ISensorData::TRAFFIC));
  ASSERT_EQ(traffic->traffic.count(0x4B1A2C), 1u);
  // The sentence gives 40 m/s, which is 77.75 knots, cut to 77.
  EXPECT_EQ(traffic->traffic.at(0x4B1A2C)->velocity, 77);
  clock.advanceSecs(10.5);
  pass();
  sensor->Update();
  EXPECT_EQ(traffic->traffic.count(0x4B1A2C), 0u);
}

TEST_F(USBSensorTest, HandsAutopilotSentencesToTheUnitOnlyWhileItIsThere) {
  struct AutopilotProbe : USBSensor {
    using USBSensor::USBSensor;
    // Fills a slot directly, which spares the test an autopilot source.
    void queue(size_t index, const std::string& text) { pendingSentences[index] = text; }
  };
  sensor.reset(new AutopilotProbe(factory.get(), false));
  connect();
  // Drops the identity calls, so that the counts below cover sentences alone.
  unit.takeCallIds();
  auto* probe = static_cast<AutopilotProbe*>(sensor.get());
  probe->queue(0, "$GPRMB,A,0.66,L,003,004*0B\r\n");
  probe->queue(2, std::string(300, 'x'));
  sensor->handleAutopilotPackages();
  unit.pump();
  // Slots 0 and 2 were filled; slot 1 between them causes no call.
  ASSERT_EQ(unit.calls.size(), 2u);
  EXPECT_EQ(unit.calls[0], (FakeUSBUnit::Call{20, unitproc::packText("$GPRMB,A,0.66,L,003,004*0B\r\n")}));
  EXPECT_EQ(unit.calls[1].second.size(), 2u + 256u) << "at most 256 bytes of a sentence";
  unit.calls.clear();

  unit.setPlugged(false);
  clock.advanceSecs(2.0);
  pass();
  probe->queue(0, "$GPRMB*00\r\n");
  sensor->handleAutopilotPackages();
  // Plugged in again before the pump, so that the empty list speaks of the sensor and not of an
  // absent unit.
  unit.setPlugged(true);
  unit.pump();
  EXPECT_TRUE(unit.calls.empty());
}

// The aircraft's counter inputs reach the unit with the link's uploads, which begin 2 s after it
// connected.
TEST_F(USBSensorTest, TellsTheUnitTheAircraftsCounterInputs) {
  create();
  connect();
  // Without an aircraft there are no inputs. Both changes come before the first upload, so only
  // the second one's inputs are expected.
  sensor->OnAircraftChanged(nullptr);
  char profile = 0;  // the reader alone looks at the profile
  sensor->OnAircraftChanged(reinterpret_cast<Aircraft*>(&profile));
  unit.takeCallIds();
  clock.advanceSecs(2.5);
  // Must arrive before the pass: 2.5 s of silence would end the connection, and nothing would be
  // uploaded.
  unit.sendPressure(0, 95000, 2500000);  // the unit keeps talking
  unit.flush();
  pass();
  unit.pump();
  std::vector<Bytes> uploads;
  for (const auto& call : unit.calls)
    if (call.first == unitproc::SET_COUNTER_PARAMETERS) uploads.push_back(call.second);
  // One call per input, in the reader's order. The input's index, first in CounterInput, is the
  // last argument here.
  EXPECT_EQ(uploads, (std::vector<Bytes>{unitproc::packCounterParameters(250, 125, true, 0),
                                         unitproc::packCounterParameters(300, 90, false, 1)}));
}
