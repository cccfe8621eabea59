/*
 * These tests drive a sensor that turns flight simulator datagrams into instrument records, and
 * its factory. Data takes one of two paths: a test calls apply() with a decoded datagram and a
 * time, without any socket traffic, or a loopback peer sends encoded bytes to the port and
 * Update() takes them from there. The fixture holds what a test's sensors share: the port, the
 * recorded notices and the hub behind the driver services. Time comes from a clock that the tests
 * move by hand, so turn rates, data age and log intervals are exact. Where refused datagrams are
 * tested, a good one is sent after them, because a wait for Update() ends only on a datagram that
 * was taken.
 */
#include "Acceleration_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "FlightGearDatagrams.h"
#include "FlightGearSensor.h"
#include "FlightGearSensorFactory.h"
#include "GPS_Data.h"
#include "Heading_Data.h"
#include "IUserNotice.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "timing.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

namespace {

constexpr double PI = 3.14159265358979323846;

// Keeps the text of each message box in order, so that a test can count the boxes and search their
// wording. State texts are dropped, since no test here looks at them.
struct RecordingNotice : IUserNotice {
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}
  std::vector<std::wstring> boxes;
};

// Compares element by element with a tolerance, as the matrices are products of sines and cosines.
// The index printed on failure counts row by row: 5 is m12.
void expectMatrix(const Matrix3x3& actual, const Matrix3x3& expected) {
  const double a[] = {actual.m00, actual.m01, actual.m02, actual.m10, actual.m11,
                      actual.m12, actual.m20, actual.m21, actual.m22};
  const double e[] = {expected.m00, expected.m01, expected.m02, expected.m10, expected.m11,
                      expected.m12, expected.m20, expected.m21, expected.m22};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], e[i], 1e-12) << i;
}

// The hub has to exist before make() runs, as every sensor takes its driver services; the
// constructor sees to that. The sensors get a pointer to the notice, so they must not outlive the
// fixture. They are locals of the tests and are gone before it.
class FlightGearSensorTest : public ScreenHubTest {
 protected:
  FlightGearSensorTest() { makeHub(); }

  // The sensor tries to take its port while it is constructed: isUsable() already answers for the
  // port afterwards, and a peer can send before the first Update().
  std::unique_ptr<FlightGearSensor> make(const std::string& sender = "127.0.0.1") {
    return std::make_unique<FlightGearSensor>(hub->driverServices(), &notice, port, sender);
  }
  // The cast is unchecked, so Record has to be the class that belongs to the type. The type must
  // be a supported one too: getData() gives null for others, and that would be dereferenced here.
  template <typename Record>
  static Record& record(ISensor& sensor, ISensorData::Type type) {
    return *static_cast<Record*>(sensor.getData(type));
  }
  // Updates until a datagram was taken; false when none came within a bounded time.
  static bool receive(ISensor& sensor) {
    return boundedwait::waitUntil([&] { return sensor.Update(); });
  }

  RecordingNotice notice;
  // A new fixture is made for each test, so the port is picked anew each time.
  unsigned short port = loopback::freePort(SOCK_DGRAM);
};

}  // namespace

// Each field gets a value of its own, so that two swapped fields show up in the records.
TEST_F(FlightGearSensorTest, OneDatagramWritesEveryRecord) {
  auto sensor = make();
  FlightGearData d;
  // Rotations are in radians, unlike the ground track below: PI / 2 comes back as a heading of 90
  // degrees.
  d.rotation[0] = 0.1;
  d.rotation[1] = PI / 2;
  d.acceleration[0] = 1;
  d.acceleration[1] = 2;
  d.acceleration[2] = 3;
  d.groundTrack = 92;
  d.groundSpeed = 101;
  d.altitude = 927.5;
  d.latitude = 37.6;
  d.longitude = -122.4;
  d.verticalSpeed = -1.5;
  d.temperature = 9.25;
  d.utcHour = 19;
  d.utcMinute = 2;
  d.utcSecond = 31;
  d.date1 = 15;
  d.date2 = 6;
  d.date3 = 2024;
  d.pressure = 909.75;
  d.indicatedAirspeed = 70;
  // Seconds and nanoseconds: 456000000 ns are the 456 ms expected in the GPS time below.
  clock.set(123, 456000000);
  // Encoding and decoding first takes the values through the wire layout as well, not only through
  // apply().
  sensor->apply(FlightGearData::decode(flightgear::encode(d).data()), static_cast<uint32_t>(getMilliSecs()), getSecs());

  EXPECT_NEAR(record<Heading_Data>(*sensor, ISensorData::HEADING).heading, 90, 1e-6);
  // The pitch and the roll are negated into the program's convention.
  expectMatrix(record<Attitude_Data>(*sensor, ISensorData::ATTITUDE).matrix,
               createYawMatrix(PI / 2) * createPitchMatrix(-0.1));
  // The axes change places: x is the negated second value, y the negated third and z the first, so
  // 1, 2, 3 becomes -2, -3, 1.
  const auto& acceleration = record<Acceleration_Data>(*sensor, ISensorData::ACCELERATION);
  EXPECT_EQ(acceleration.x, -2);
  EXPECT_EQ(acceleration.y, -3);
  EXPECT_EQ(acceleration.z, 1);
  const auto& gps = record<GPS_Data>(*sensor, ISensorData::GPS);
  EXPECT_EQ(gps.latitude, 37.6);
  EXPECT_EQ(gps.longitude, -122.4);
  EXPECT_EQ(gps.altitude, 927.5);
  EXPECT_EQ(gps.groundTrack, 92);
  EXPECT_EQ(gps.groundSpeed, 101);
  // One number checks three fields: 19 * 10000 + 2 * 100 + 31 = 190231.
  EXPECT_EQ(gps.utcHour * 10000 + gps.utcMinute * 100 + gps.utcSecond, 190231);
  // The simulator's whole seconds; the milliseconds are the program's.
  EXPECT_EQ(gps.utcMillisecond, 456);
  // The day comes from date1, the month from date2 and the year from date3: 15 * 1000000 + 6 *
  // 10000 + 2024 = 15062024.
  EXPECT_EQ(gps.day * 1000000 + gps.month * 10000 + gps.year, 15062024);
  EXPECT_EQ(gps.fixQuality, 1);
  EXPECT_EQ(gps.fixType, 3);
  EXPECT_EQ(gps.satelliteCount, -1);  // not sent: none, rather than an invented count
  EXPECT_TRUE(gps.timeAvailable && gps.positionAvailable && gps.dateAvailable && gps.groundTrackAvailable);
  EXPECT_FALSE(gps.magneticVariationAvailable);
  const auto& pressure = record<Pressure_Data>(*sensor, ISensorData::OUTSIDE_PRESSURE);
  EXPECT_EQ(pressure.pressure, 909.75);
  EXPECT_FALSE(pressure.inside);
  // The same record class serves inside and outside values, so the type it carries is checked too.
  EXPECT_EQ(pressure.getType(), ISensorData::OUTSIDE_PRESSURE);
  EXPECT_EQ(record<Temperature_Data>(*sensor, ISensorData::OUTSIDE_TEMPERATURE).getType(),
            ISensorData::OUTSIDE_TEMPERATURE);
  EXPECT_EQ(record<Temperature_Data>(*sensor, ISensorData::OUTSIDE_TEMPERATURE).temperature, 9.25);
  // The clock stands at 123.456 s, so a stamp of 0 would mean a supported type that apply() left
  // unwritten.
  for (ISensorData::Type type : sensor->getSupportedDataTypes()) EXPECT_NE(sensor->lastTimeUpdated(type), 0u) << type;
  EXPECT_EQ(sensor->getData(ISensorData::INSIDE_PRESSURE), nullptr);
  EXPECT_EQ(sensor->getData(ISensorData::INSIDE_TEMPERATURE), nullptr);
  EXPECT_EQ(sensor->getData(ISensorData::TRAFFIC), nullptr);
  // The count pins the list: a type added to the sensor or removed from it has to be changed here
  // as well.
  EXPECT_EQ(sensor->getSupportedDataTypes().size(), 12u);
}

// From 350 to 10 degrees in one second is a turn of 20 degrees through north. The plain difference
// would give -340.
TEST_F(FlightGearSensorTest, TurnRateTakesTheShortWayAcrossNorth) {
  auto sensor = make();
  FlightGearData d;
  for (const double degrees : {350.0, 10.0}) {
    d.rotation[1] = degrees / 57.29577950560105;
    sensor->apply(d, static_cast<uint32_t>(getMilliSecs()), getSecs());
    // Moves the time after each sample, so the second is applied exactly one second after the
    // first.
    clock.advanceSecs(1);
  }
  EXPECT_NEAR(record<TurnRate_Data>(*sensor, ISensorData::TURN_RATE).turnRate, 20, 1e-6);
}

// Both queued datagrams are taken at the same moment. A rate worked out from 5 to 10 degrees over
// almost no time would be huge; the expected 10 is the turn from 0 to 10 over the full second
// since the sample before them.
TEST_F(FlightGearSensorTest, DatagramsQueuedForOneUpdateGiveNoTurnRateSpike) {
  auto sensor = make();
  FlightGearData d;
  sensor->apply(d, static_cast<uint32_t>(getMilliSecs()), getSecs());
  clock.advanceSecs(1);
  LoopbackPeer simulator(SOCK_DGRAM, "127.0.0.1");
  for (const double degrees : {5.0, 10.0}) {
    d.rotation[1] = degrees / 57.29577950560105;
    simulator.sendTo(port, flightgear::encode(d));
  }
  // A single successful Update() takes both datagrams, which is why the heading below is that of
  // the second.
  ASSERT_TRUE(receive(*sensor));
  EXPECT_NEAR(record<Heading_Data>(*sensor, ISensorData::HEADING).heading, 10, 1e-6);
  EXPECT_NEAR(record<TurnRate_Data>(*sensor, ISensorData::TURN_RATE).turnRate, 10, 1e-6);
}

// The steps build on each other: the refusal counts and the 60 s in the log depend on every
// datagram sent and every clock move before them.
TEST_F(FlightGearSensorTest, DataIsGoodOnlyWhileDatagramsArriveEverySecond) {
  DiagnosticsCapture diagnostics;
  auto sensor = make();
  // Nothing arrived yet.
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
  LoopbackPeer simulator(SOCK_DGRAM, "127.0.0.1");
  FlightGearData d;
  d.altitude = 500;
  simulator.sendTo(port, flightgear::encode(d));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::GOOD);
  // The limit is exact: at an age of 999 ms the data is still good, at 1000 ms it is wrong.
  clock.advanceMs(999);
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::GOOD);
  clock.advanceMs(1);
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::WRONG);

  // Datagrams of another size are reported and change nothing.
  for (size_t size : {167u, 169u}) {
    Bytes wrong = flightgear::encode(d);
    // One size cuts off the last byte and the other adds one, the nearest misses on either side of
    // 168.
    wrong.resize(size, 0x40);
    wrong[88] = 0x41;  // an altitude of its own
    simulator.sendTo(port, wrong);
  }
  simulator.sendTo(port, flightgear::encode(d));
  ASSERT_TRUE(receive(*sensor));
  // The first is told at once, the second only counted: garbage at a high rate must not fill the log.
  const std::string log = diagnostics.take();
  EXPECT_NE(log.find("FlightGearSocket refused input: a datagram of 167 bytes, the protocol's have 168"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("169"), std::string::npos) << log;
  EXPECT_EQ(record<Altitude_Data>(*sensor, ISensorData::ALTITUDE).altitude, 500);
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::GOOD);
  // A burst of them makes one line a minute with the count.
  for (int i = 0; i < 40; ++i) simulator.sendTo(port, Bytes(12, 0x20));
  simulator.sendTo(port, flightgear::encode(d));
  ASSERT_TRUE(receive(*sensor));
  // The clock has not moved since the first refusal, so the 40 short datagrams are counted in
  // silence.
  EXPECT_EQ(diagnostics.take(), "");
  clock.advanceSecs(60);
  simulator.sendTo(port, Bytes(12, 0x20));
  simulator.sendTo(port, flightgear::encode(d));
  ASSERT_TRUE(receive(*sensor));
  // The 42 are the one of 169 bytes, the 40 of the burst and the one just sent. The text describes
  // only the last of them.
  EXPECT_EQ(diagnostics.take(),
            "FlightGearSocket refused input 42 more times in 60 s, the last: a datagram of 12 bytes, the protocol's "
            "have 168\n");

  // Another sender is refused.
  LoopbackPeer stranger(SOCK_DGRAM, "127.0.0.2");
  d.altitude = 700;
  stranger.sendTo(port, flightgear::encode(d));
  d.altitude = 600;
  simulator.sendTo(port, flightgear::encode(d));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(record<Altitude_Data>(*sensor, ISensorData::ALTITUDE).altitude, 600);
  // The clock has not moved since the summary above, yet this refusal is logged at once with its
  // own text. The accepted address it names is the one given to make().
  EXPECT_NE(diagnostics.take().find("refused input: a datagram from 127.0.0.2: only 127.0.0.1 is accepted"),
            std::string::npos);
  // The notice came once, at the first update.
  EXPECT_EQ(notice.boxes,
            std::vector<std::wstring>{
                L"FlightGear Sensor Interface is in use.\nThe visualizations do NOT represent the actual situation."});
}

// Any 168 bytes decode: those that cannot be a flight move no instrument, and the angles of one
// that can are held on the compass.
TEST_F(FlightGearSensorTest, ADatagramThatIsNoFlightIsPassedOverAndHeadingsLieOnTheCompass) {
  DiagnosticsCapture diagnostics;
  auto sensor = make();
  LoopbackPeer simulator(SOCK_DGRAM, "127.0.0.1");
  FlightGearData flight;
  flight.altitude = 500;
  // This is -90 degrees, given in radians, while the ground track is in degrees already. Both are
  // expected as 270.
  flight.rotation[1] = -0.5 * PI;
  flight.groundTrack = -90;
  // Copies the good flight and spoils one field, so that each datagram has a single reason to be
  // refused.
  const auto spoilt = [&flight](const std::function<void(FlightGearData&)>& spoil) {
    FlightGearData d = flight;
    spoil(d);
    d.altitude = 900;
    return flightgear::encode(d);
  };
  // The reasons in turn are a value that is no number, an infinite one, a latitude beyond 90, a
  // longitude beyond -180 and a heading that overflows: 1e307 times about 57.3 exceeds the largest
  // double, about 1.8e308.
  simulator.sendTo(port, spoilt([](FlightGearData& d) { d.pressure = std::nan(""); }));
  simulator.sendTo(port, spoilt([](FlightGearData& d) { d.verticalSpeed = INFINITY; }));
  simulator.sendTo(port, spoilt([](FlightGearData& d) { d.latitude = 91; }));
  simulator.sendTo(port, spoilt([](FlightGearData& d) { d.longitude = -180.5; }));
  // Finite, but its heading in degrees is not.
  simulator.sendTo(port, spoilt([](FlightGearData& d) { d.rotation[1] = 1e307; }));
  simulator.sendTo(port, flightgear::encode(flight));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(record<Altitude_Data>(*sensor, ISensorData::ALTITUDE).altitude, 500);
  EXPECT_NEAR(record<Heading_Data>(*sensor, ISensorData::HEADING).heading, 270, 1e-6);
  EXPECT_EQ(record<GPS_Data>(*sensor, ISensorData::GPS).groundTrack, 270);
  // The rate is derived from successive headings, so one infinite heading kept from a refused
  // datagram would spoil it.
  EXPECT_TRUE(std::isfinite(record<TurnRate_Data>(*sensor, ISensorData::TURN_RATE).turnRate));
  EXPECT_NE(diagnostics.take().find("FlightGearSocket refused input: a datagram with numbers that are no flight"),
            std::string::npos);
}

// Another program holds the port, whether or not it offers to share it (as another copy of this
// one that shared its port did): the sensor does not bind it and tells the pilot which port it is.
TEST_F(FlightGearSensorTest, APortThatIsTakenIsRefusedWithANoticeNamingIt) {
  for (const bool holderShares : {false, true}) {
    SCOPED_TRACE(holderShares);
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    const int one = 1;
    if (holderShares) {
      // The sharing options only count for a bind that comes after them.
      setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
      setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    }
    const sockaddr_in any = LoopbackPeer::at("0.0.0.0", port);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
    DiagnosticsCapture diagnostics;
    // The notice belongs to the fixture and would still hold the box of the first round.
    notice.boxes.clear();
    auto sensor = make();
    EXPECT_FALSE(sensor->isUsable());
    const std::string log = diagnostics.take();
    EXPECT_NE(log.find("FlightGearSocket bind failed.\n"), std::string::npos);
    EXPECT_NE(log.find("UDP port " + std::to_string(port) + " cannot be bound: Address already in use"),
              std::string::npos)
        << log;
    EXPECT_FALSE(sensor->Update());
    EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
    ASSERT_EQ(notice.boxes.size(), 1u);
    EXPECT_NE(notice.boxes[0].find(L"UDP port " + std::to_wstring(port) + L" is taken by another program"),
              std::wstring::npos);
    // Frees the port, or the holder of the second round could not bind it.
    close(holder);
  }
}

// Every reload of the sensors makes a new sensor, after the old one is gone. A port that stays
// taken is told of once; it is told again after it was free in between, and another taken port is
// told at once. The notice that the simulator is in use comes with every sensor.
TEST_F(FlightGearSensorTest, ATakenPortIsToldOnceAcrossReloadsAndAgainAfterItWasFree) {
  const unsigned short other = loopback::freePort(SOCK_DGRAM);
  struct Reload {
    unsigned short port;
    bool taken;
    bool told;
  };
  // The fourth reload finds the port free, so the fifth is told again. The sixth tells of the
  // other port, and after that the first port counts as new in the seventh.
  const Reload reloads[] = {{port, true, true},  {port, true, false},  {port, true, false},
                            {port, false, false}, {port, true, true},  {other, true, true},
                            {port, true, true},  {port, true, false}};
  // Lives outside the loop and is handed to each sensor, so what the pilot was told outlasts the
  // sensor that told it.
  const auto shared = std::make_shared<ASimulatorSensor::TakenPortNotice>();
  std::unique_ptr<FlightGearSensor> sensor;
  for (size_t i = 0; i < std::size(reloads); ++i) {
    const Reload& reload = reloads[i];
    SCOPED_TRACE(i);
    // The old sensor must go before the holder binds: the one from the fourth reload has the port
    // itself, and the bind of the fifth would fail.
    sensor.reset();
    // Made in every round so that close() has a socket to close; unbound, it takes no port.
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in any = LoopbackPeer::at("0.0.0.0", reload.port);
    if (reload.taken) {
      ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
    }
    DiagnosticsCapture diagnostics;
    notice.boxes.clear();
    sensor = std::make_unique<FlightGearSensor>(hub->driverServices(), &notice, reload.port, "127.0.0.1", shared);
    EXPECT_EQ(sensor->isUsable(), !reload.taken);
    sensor->Update();
    close(holder);
    ASSERT_EQ(notice.boxes.size(), 1u);
    // A reverse search limited to position 0 is a test for the beginning of the text. The news of
    // a taken port follows in the same box, so the count stays at one.
    EXPECT_EQ(notice.boxes[0].rfind(L"FlightGear Sensor Interface is in use.", 0), 0u);
    const bool told =
        notice.boxes[0].find(L"UDP port " + std::to_wstring(reload.port) + L" is taken by another program") !=
        std::wstring::npos;
    EXPECT_EQ(told, reload.told);
    const std::string log = diagnostics.take();
    const bool toldBefore = log.find("UDP port " + std::to_string(reload.port) +
                                     " is still taken; the pilot was told so before.\n") != std::string::npos;
    // The log has this line exactly when the box keeps silent about a taken port, so each taken
    // port leaves a trace in one of the two.
    EXPECT_EQ(toldBefore, reload.taken && !reload.told) << log;
  }
}

// A section without an address gives the local machine. A changed address takes effect only when
// the section is loaded again.
TEST_F(FlightGearSensorTest, TheFactoryTakesTheSimulatorAddressFromTheSection) {
  FlightGearSensorFactory factory(hub->driverServices(), nullptr, nullptr);
  EXPECT_EQ(factory.getName(), "FlightGear Flight Simulator");
  EXPECT_EQ(factory.getSupportedDataTypes(), FlightGearSensor::supportedTypes);
  EXPECT_TRUE(factory.isDataTypeSupported(ISensorData::OUTSIDE_TEMPERATURE));
  EXPECT_FALSE(factory.isDataTypeSupported(ISensorData::INSIDE_TEMPERATURE));
  factory.loadSetupFromIni(&config, "S1");
  EXPECT_EQ(factory.getSenderAddress(), "127.0.0.1");
  config.set("S1", "senderAddress", "192.168.4.2");
  factory.loadSetupFromIni(&config, "S1");
  EXPECT_EQ(factory.getSenderAddress(), "192.168.4.2");
  // Without a screen there is no form: the section stands.
  EXPECT_TRUE(factory.setup(&config, "S1"));
  // The factory hands over a raw pointer, and the caller has to delete the sensor.
  std::unique_ptr<ISensor> sensor(factory.Create());
  EXPECT_EQ(sensor->getName(), "FlightGearSensor");
  EXPECT_FALSE(sensor->isUsableForAutomaticLogging());
  EXPECT_EQ(sensor->getSensorDetails(), L"Useful in combination with the FlightGear flight simulator.");
}
