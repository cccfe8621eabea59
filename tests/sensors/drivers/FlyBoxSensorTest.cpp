/*
 * Runs the FlyBox sensor and its factory against a box on the loopback address, with a fake
 * autopilot and a clock that the tests move by hand. The sensor's worker connects and exchanges
 * data on its own, while Update() on the test's thread takes in what the worker announced and
 * builds the sentences due. Tests therefore repeat Update() until a condition holds wherever the
 * worker's progress matters. A time limit passes only when the clock is advanced, so that step
 * comes before the update meant to notice it. Settings and sentence formatting are checked without
 * a connection.
 */
#include "FakeAutopilotHost.h"
#include "FlyBoxSensor.h"
#include "FlyBoxSensorFactory.h"
#include "GPS_Data.h"
#include "HubFixture.h"
#include "LoopbackBox.h"
#include "NMEATestSentences.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class FlyBoxSensorTest : public HubTest {
 protected:
  // makeHub() has to run here because the factory takes the hub's driver services. The box is
  // declared before the factory, so it is already constructed by then.
  FlyBoxSensorTest() : factory(makeHub().driverServices()) {}

  std::unique_ptr<FlyBoxSensor> create() {
    return std::make_unique<FlyBoxSensor>(&factory, hub->driverServices(), &autopilot,
                                              FlyBoxConnection::Peers{{"127.0.0.1"}, box.port()});
  }
  // Updates until the condition holds (the worker runs on its own).
  bool updateUntil(FlyBoxSensor& sensor, const std::function<bool()>& done) {
    return stepUntil([&] { sensor.Update(); }, done);
  }
  // Returns null until the sensor has posted a notice. The map holds one entry per sensor address,
  // so a later notice is seen in place of the earlier one.
  const PanelMessage* messageOf(const FlyBoxSensor& sensor) {
    const auto found = panels.messages.find(&sensor);
    return found == panels.messages.end() ? nullptr : &found->second;
  }

  LoopbackBox box;
  FlyBoxSensorFactory factory;
  FakeAutopilotHost autopilot;
};

}  // namespace

TEST(FlyBoxALT, RoundsHalfAwayFromZeroWithoutChecksum) {
  // Ties separate this rounding from half-to-even and from truncation: 2.5 gives 3 and not 2,
  // -20.5 gives -21, and -0.5 gives -1. The value 0.49 stays below the tie and gives 0. The
  // sentence ends in a bare newline, with no asterisk and check digits.
  const struct {
    double target, deviation;
    const char* text;
  } cases[] = {{1234.5, -20.5, "$ALT,1235,-21\n"}, {0, 0, "$ALT,0,0\n"}, {-0.5, 0.49, "$ALT,-1,0\n"},
               {9999.4, 2.5, "$ALT,9999,3\n"}};
  for (const auto& c : cases) EXPECT_EQ(createALT(c.target, c.deviation), c.text) << c.target;
}

TEST_F(FlyBoxSensorTest, SaysWhenTheBoxComesAndGoesAndRatesItsFix) {
  auto sensor = create();
  EXPECT_TRUE(hub->getDeriver().getForceAltimeterFallback());
  EXPECT_EQ(sensor->getName(), "Flybox Autopilot + Sensors");
  EXPECT_EQ(sensor->getData(ISensorData::TRAFFIC), nullptr);
  EXPECT_FALSE(sensor->isDataTypeSupported(ISensorData::INSIDE_PRESSURE));
  EXPECT_EQ(sensor->getSupportedDataTypes().size(), 11u);

  // The main loop sleeps on the worker's announcements instead of polling.
  EXPECT_FALSE(sensor->pollsForInput());
  std::vector<int> handles;
  sensor->addInputHandles(handles);
  ASSERT_EQ(handles.size(), 1u);
  pollfd announcement{handles[0], POLLIN, 0};

  // The worker connects at once (the box's listener completes the connection before it is taken).
  ASSERT_TRUE(box.accept());
  // Waits up to 5 s of real time, because the worker announces the connection from its own thread,
  // which the held clock does not govern.
  EXPECT_EQ(poll(&announcement, 1, 5000), 1);
  sensor->Update();
  EXPECT_TRUE(sensor->isConnected());
  // With a timeout of 0 this only looks: Update() must have consumed the announcement, or a main
  // loop sleeping on the handle would wake again at once.
  EXPECT_EQ(poll(&announcement, 1, 0), 0);
  EXPECT_EQ(sensor->getSensorDetails(), L"Connected");
  EXPECT_EQ(sensor->getWarning(ISensorData::ATTITUDE), ISensor::MAYBE_WRONG);  // no fix yet

  // A box silent for more than 4 s is dropped; with the clock held, no new attempt follows.
  clock.advanceMs(4001);
  // One millisecond past the limit is enough, but the worker has to notice it first, so the test
  // updates repeatedly instead of once.
  ASSERT_TRUE(updateUntil(*sensor, [&] { return !sensor->isConnected(); }));
  ASSERT_NE(messageOf(*sensor), nullptr);
  EXPECT_EQ(messageOf(*sensor)->text, L"\nWarning: FlyBox Sensors/Autopilot disconnected\n");
  EXPECT_EQ(messageOf(*sensor)->colour, IPanelNotices::ALERT);
  EXPECT_EQ(messageOf(*sensor)->durationMs, 60000);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
  EXPECT_EQ(sensor->getSensorDetails(), L"Disconnected");

  // The next update finds the next attempt due and wakes the worker.
  clock.advanceMs(2001);
  sensor->Update();
  ASSERT_TRUE(box.accept());
  ASSERT_TRUE(updateUntil(*sensor, [&] { return sensor->isConnected(); }));
  EXPECT_EQ(messageOf(*sensor)->text, L"\nFlyBox Sensors/Autopilot connected\n");
  EXPECT_EQ(messageOf(*sensor)->colour, IPanelNotices::NORMAL);
  EXPECT_EQ(messageOf(*sensor)->durationMs, 10000);

  // The rating was MAYBE_WRONG while there was no fix. These sentences bring a position with fix
  // data, and the FBX sentence adds the box's own measurements.
  box.send(nmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
           nmeaSentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
           nmeaSentence("GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") +
           nmeaSentence("FBX,10,5,90,2,1000,500,1013.25,80,0.1"));
  // Asks for both results because the sentences may be taken in over several updates; checking
  // after the first one could read values that have not arrived.
  ASSERT_TRUE(updateUntil(*sensor, [&] {
    return sensor->getWarning(ISensorData::HEADING) == ISensor::GOOD && sensor->lastTimeUpdated(ISensorData::AIR_SPEED);
  }));
  // 1013.25 is the seventh field of the FBX sentence, so the box's pressure setting reaches the
  // hub's deriver.
  EXPECT_EQ(hub->getDeriver().getFallbackSeaLevelPressure(), 1013.25);
  EXPECT_NE(sensor->lastTimeUpdated(ISensorData::GPS), 0u);
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::INSIDE_PRESSURE), 0u);
}

// The GPRMB line the box received and the line after it.
std::pair<std::string, std::string> gprmbAndNext(const std::string& received) {
  // Both strings are empty when no GPRMB line was received. Each returned line keeps its newline,
  // which matters for the exact comparison with voidGPRMB; the second is empty unless a complete
  // line follows.
  const size_t start = received.find("$GPRMB");
  if (start == std::string::npos) return {};
  const size_t end = received.find('\n', start) + 1;
  const size_t nextEnd = received.find('\n', end);
  return {received.substr(start, end - start),
          nextEnd == std::string::npos ? "" : received.substr(end, nextEnd + 1 - end)};
}

TEST_F(FlyBoxSensorTest, AutopilotSentencesCarryTheTargetAltitudeOrAreVoidedWhenSteeringIsOff) {
  // The ALT line needs both an enabled autopilot and a procedure: with either missing, GPXTE
  // follows GPRMB directly. Voiding depends on apEnabled alone, so the last row has a procedure
  // and still expects the void sentence.
  const struct {
    const char* apEnabled;
    bool procedure;
    bool voided;
    const char* next;
  } cases[] = {
      {"1", false, false, "$GPXTE"},
      {"1", true, false, "$ALT,3000,150\n"},
      {"0", true, true, "$GPXTE"},
  };
  autopilot.giveProcedure();
  for (const auto& c : cases) {
    // The setting is stored before the sensor is created, since the new sensor is asked for it
    // straight away. Each row has its own sensor and so its own connection to accept.
    autopilot.config.set(FlyBoxSensor::fbxName, "apEnabled", c.apEnabled);
    autopilot.hasProcedure = c.procedure;
    auto sensor = create();
    EXPECT_EQ(sensor->isAutopilotEnabled(), c.apEnabled[0] == '1');
    ASSERT_TRUE(box.accept());
    ASSERT_TRUE(updateUntil(*sensor, [&] { return sensor->isConnected(); }));
    // The framework builds the due sentences at the next update; the worker sends them.
    clock.advanceMs(1000);
    sensor->Update();
    const auto [gprmb, next] = gprmbAndNext(box.receive(300));
    EXPECT_EQ(gprmb == FlyBoxSensor::voidGPRMB, c.voided) << gprmb;
    // rfind with position 0 matches only at the start, so this is a prefix test; an empty line
    // gives npos and fails.
    EXPECT_EQ(next.rfind(c.next, 0), 0u) << c.apEnabled << c.procedure << " " << next;
  }
}

TEST_F(FlyBoxSensorTest, TheFirstBoxAddressAndPortAreSettings) {
  EXPECT_EQ(factory.getPeers().addresses, (std::vector<std::string>{"192.168.4.1", "127.0.0.1"}));
  EXPECT_EQ(factory.getPeers().port, 9876);
  EXPECT_TRUE(factory.setup(nullptr, "Sensor1"));
  EXPECT_TRUE(factory.isDataTypeSupported(ISensorData::OUTSIDE_PRESSURE));
  EXPECT_FALSE(factory.isDataTypeSupported(ISensorData::TRAFFIC));

  // The loopback address stays as the last choice and is listed once when it is also the
  // configured one. In the last row the address holds characters no host name has, and 70000
  // exceeds the 16-bit limit of 65535, so both return to their defaults. The factory is shared by
  // the rows, so the address list shows that the default returns, not the previous row's value.
  const struct {
    const char* address;
    const char* port;
    std::vector<std::string> addresses;
    uint16_t expectedPort;
  } cases[] = {{"10.0.0.7", "4000", {"10.0.0.7", "127.0.0.1"}, 4000},
               {"127.0.0.1", "9876", {"127.0.0.1"}, 9876},
               {"box.local; rm -rf /", "70000", {"192.168.4.1", "127.0.0.1"}, 9876}};
  for (const auto& c : cases) {
    IniFile ini;
    ini.set("Sensor1", "boxAddress", c.address);
    ini.set("Sensor1", "boxPort", c.port);
    factory.loadSetupFromIni(&ini, "Sensor1");
    EXPECT_EQ(factory.getPeers().addresses, c.addresses) << c.address;
    EXPECT_EQ(factory.getPeers().port, c.expectedPort) << c.address;
  }
}
