#include "ComGPSReceiver.h"
#include "ComGPSReceiverFactory.h"
#include "IniFile.h"
#include "LoopbackBox.h"
#include "ManualClock.h"
#include "NMEATestSentences.h"
#include "app/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

std::string gga(double altitude) {
  char body[160];
  std::snprintf(body, sizeof body, "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,%.1f,M,46.9,M,,", altitude);
  return nmeaSentence(body);
}
// The satellites in use are those the GSA sentences list (numbers 1 to the count).
std::string gsa(int satellites, int fixType) {
  std::string body = "GPGSA,A," + std::to_string(fixType);
  for (int i = 1; i <= 12; ++i) body += i <= satellites ? "," + std::to_string(i) : ",";
  return nmeaSentence(body + ",2.5,1.3,2.1");
}
std::string rmc(double track, double knots = 22.4) {
  char body[160];
  std::snprintf(body, sizeof body, "GPRMC,123519,A,4807.038,N,01131.000,E,%.1f,%.1f,230394,003.1,W", knots, track);
  return nmeaSentence(body);
}
// Every sentence of a fix. Each accepted sentence publishes the records; at one time only the first
// of them reaches the rate series.
std::string fix(double altitude, double track, double knots = 22.4, int satellites = 8, int fixType = 3) {
  return gga(altitude) + gsa(satellites, fixType) + rmc(track, knots);
}

class ComGPSReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal.isOpen());
    receiver = std::make_unique<ComGPSReceiver>(terminal.path(), 256, 1100, 4800, 1.0, 0.001);
    ASSERT_TRUE(receiver->isPortOpen());
  }
  // The device sends; updates run until a sentence was taken.
  bool deliver(const std::string& bytes) {
    terminal.write(bytes);
    return stepUntil([] {}, [this] { return receiver->Update(); });
  }
  double value(ISensorData::Type type) {
    ISensorData* data = receiver->getData(type);
    switch (type) {
      case ISensorData::TURN_RATE: return static_cast<TurnRate_Data*>(data)->turnRate;
      case ISensorData::VERTICAL_SPEED: return static_cast<VerticalSpeed_Data*>(data)->verticalSpeed;
      case ISensorData::HEADING: return static_cast<Heading_Data*>(data)->heading;
      case ISensorData::ALTITUDE: return static_cast<Altitude_Data*>(data)->altitude;
      default: return static_cast<GroundSpeed_Data*>(data)->groundSpeed;
    }
  }

  ManualClock clock{10.0};
  PseudoTerminal terminal;
  std::unique_ptr<ComGPSReceiver> receiver;
};

}  // namespace

TEST_F(ComGPSReceiverTest, EachFixPublishesItsRecordsAndRatesFollowTheFixTimes) {
  EXPECT_EQ(receiver->getName(), "ComGPSReceiver at: " + terminal.path());
  // Before any sentence the default fix has no quality.
  EXPECT_EQ(receiver->getWarning(ISensorData::POSITION), ISensor::WRONG);
  // Bytes that end no sentence are no news.
  terminal.write("$GPGGA,1235");
  ASSERT_EQ(terminal.waitUntilDeviceHolds(), 11);
  EXPECT_FALSE(receiver->Update());
  ASSERT_EQ(terminal.unreadByDevice(), 0);
  EXPECT_EQ(receiver->lastTimeUpdated(ISensorData::GPS), 0u);

  ASSERT_TRUE(deliver("19\r\n" + fix(100, 359)));
  EXPECT_NE(receiver->lastTimeUpdated(ISensorData::GPS), 0u);
  const uint32_t first = static_cast<GPS_Data*>(receiver->getData(ISensorData::GPS))->timeStamp;
  EXPECT_EQ(value(ISensorData::ALTITUDE), 100);
  EXPECT_EQ(value(ISensorData::HEADING), 359);
  EXPECT_NEAR(value(ISensorData::GROUND_SPEED), 22.4, 1e-9);
  const auto* position = static_cast<Position_Data*>(receiver->getData(ISensorData::POSITION));
  EXPECT_NEAR(position->latitude, 48.1173, 1e-9);
  EXPECT_EQ(position->timeStamp, first);
  // The first fix is rated against the series' start, 0 at time 0.
  EXPECT_NEAR(value(ISensorData::VERTICAL_SPEED), 100 / (first / 1000.0), 1e-9);

  // Fix times advance with the fixes, so the rates follow them: the track through north the short
  // way, at the midpoint time.
  const struct {
    std::string bytes;
    double turnRate, verticalSpeed;
  } steps[] = {{rmc(359), 0, 0}, {rmc(1), 2, 0}, {rmc(359), -2, 0}, {gga(110), 0, 10}};
  for (const auto& step : steps) {
    clock.advanceMs(1000);
    ASSERT_TRUE(deliver(step.bytes));
    EXPECT_NEAR(value(ISensorData::TURN_RATE), step.turnRate, 1e-9) << step.bytes;
    EXPECT_NEAR(value(ISensorData::VERTICAL_SPEED), step.verticalSpeed, 1e-9) << step.bytes;
  }
  const uint32_t last = static_cast<GPS_Data*>(receiver->getData(ISensorData::GPS))->timeStamp;
  EXPECT_EQ(last, first + 4000);
  EXPECT_EQ(static_cast<TurnRate_Data*>(receiver->getData(ISensorData::TURN_RATE))->timeStamp, last - 500);

  // Fixes of the same time add nothing to the series: the rates stay, the last fix is published.
  ASSERT_TRUE(deliver(gga(500) + rmc(90)));
  EXPECT_NEAR(value(ISensorData::TURN_RATE), 0, 1e-9);
  EXPECT_NEAR(value(ISensorData::VERTICAL_SPEED), 10, 1e-9);
  EXPECT_EQ(value(ISensorData::HEADING), 90);
  EXPECT_EQ(value(ISensorData::ALTITUDE), 500);
  EXPECT_EQ(receiver->getData(ISensorData::ATTITUDE), nullptr);
  EXPECT_FALSE(receiver->isDataTypeSupported(ISensorData::ACCELERATION));
}

TEST_F(ComGPSReceiverTest, EachTypeRatesTheFixByItsOwnDemands) {
  using T = ISensorData;
  const T::Type types[] = {T::GPS, T::HEADING, T::TURN_RATE, T::POSITION, T::ALTITUDE, T::VERTICAL_SPEED,
                           T::GROUND_SPEED, T::ATTITUDE, T::ACCELERATION};
  const ISensor::WarningLevel G = ISensor::GOOD, M = ISensor::MAYBE_WRONG, W = ISensor::WRONG;
  const struct {
    std::string bytes;
    ISensor::WarningLevel expected[9];
  } cases[] = {
      {fix(100, 10, 12, 3), {M, M, M, M, W, W, M, W, W}},
      {fix(100, 10, 12, 4), {M, M, M, G, M, M, G, W, W}},
      {fix(100, 10, 5), {M, M, M, G, M, M, G, W, W}},
      {fix(100, 10, 12), {G, G, G, G, G, G, G, W, W}},
      {fix(100, 10, 12, 8, 2), {M, G, G, M, W, W, M, W, W}},
  };
  for (const auto& c : cases) {
    clock.advanceMs(200);
    ASSERT_TRUE(deliver(c.bytes));
    for (size_t i = 0; i < std::size(types); ++i)
      EXPECT_EQ(receiver->getWarning(types[i]), c.expected[i]) << c.bytes << " type " << types[i];
  }
  // Fresh until the time-out; after it every type is WRONG.
  clock.advanceMs(1099);
  EXPECT_EQ(receiver->getWarning(T::POSITION), M);
  clock.advanceMs(1);
  EXPECT_EQ(receiver->getWarning(T::POSITION), W);
  EXPECT_FALSE(receiver->isConnected());
}

TEST(ComGPSReceiver, APortThatDoesNotOpenLeavesTheSensorInert) {
  ComGPSReceiver receiver("/nonexistent/ttyUSB9", 256, 1100, 4800, 1.0, 0.001);
  EXPECT_FALSE(receiver.isPortOpen());
  EXPECT_FALSE(receiver.Update());
  EXPECT_EQ(receiver.getWarning(ISensorData::POSITION), ISensor::WRONG);
  EXPECT_FALSE(receiver.isConnected());
}

TEST(ComGPSReceiverFactory, ReadsItsSectionAndMakesTheReceiver) {
  ComGPSReceiverFactory factory(nullptr);
  EXPECT_EQ(factory.getName(), "GPSReceiver (RS232)");
  EXPECT_EQ(factory.getDevicePath(), "/dev/ttyUSB0");
  EXPECT_EQ(factory.getBaudRate(), 4800);
  EXPECT_EQ(factory.getSupportedDataTypes(),
            (std::vector<ISensorData::Type>{ISensorData::GPS, ISensorData::HEADING, ISensorData::ALTITUDE,
                                            ISensorData::POSITION, ISensorData::GROUND_SPEED, ISensorData::TURN_RATE,
                                            ISensorData::VERTICAL_SPEED}));
  EXPECT_FALSE(factory.isDataTypeSupported(ISensorData::ATTITUDE));

  IniFile ini;
  ini.set("S1", "device", "/dev/ttyACM3");
  ini.set("S1", "baudRate", "9600");
  ini.set("S1", "timeoutMs", "2000x");
  factory.loadSetupFromIni(&ini, "S1");
  EXPECT_EQ(factory.getDevicePath(), "/dev/ttyACM3");
  EXPECT_EQ(factory.getBaudRate(), 9600);
  EXPECT_EQ(factory.getTimeoutMs(), 2000);
  EXPECT_EQ(factory.getBufferSize(), 0);  // absent keys read as 0, not the default

  // A buffer size below 1 would read nothing, ever: the sensor takes the default instead.
  PseudoTerminal terminal;
  ini.set("S1", "device", terminal.path());
  factory.loadSetupFromIni(&ini, "S1");
  std::unique_ptr<ISensor> sensor(factory.Create());
  terminal.write(fix(100, 10));
  EXPECT_TRUE(stepUntil([] {}, [&] { return sensor->Update(); }));
}
