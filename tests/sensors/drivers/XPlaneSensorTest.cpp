/*
 * Feeds X-Plane data datagrams to XPlaneSensor and checks the records it makes of them. Groups of
 * an index and eight floats are serialised by datagram(), then passed directly to processDatagram
 * by take() or sent over loopback and read by Update. The sensor keeps its records between
 * datagrams, so a value stays until a later group replaces it, and several tests build on that.
 * Averages, time stamps and warnings depend on time, which is why tests set or advance the clock
 * before the datagram concerned.
 */
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IUserNotice.h"
#include "LocGs_Data.h"
#include "LoopbackPeer.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "XPlaneSensor.h"
#include "XPlaneSensorFactory.h"
#include "timing.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Takes 36 bytes in the datagram: 4 for the index and 8 times 4 for the values. Values left out of
// an initialiser are 0, which matters for the traffic groups, where 0 ends the list.
struct Group {
  int32_t index;
  std::array<float, 8> x;
};

// Shifting puts the lowest byte first whatever the byte order of the machine: 20 becomes 14 00 00
// 00 in hexadecimal.
void putLittleEndian(Bytes& out, uint32_t bits) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// A data datagram as X-Plane sends it: "DATA", one byte, then the groups.
Bytes datagram(const std::vector<Group>& groups, const char* header = "DATA*") {
  // Copies exactly five characters, so a header passed in must have at least that many.
  Bytes out(header, header + 5);
  for (const Group& g : groups) {
    putLittleEndian(out, static_cast<uint32_t>(g.index));
    for (float v : g.x) {
      uint32_t bits;
      // Copies the bit pattern instead of converting the number: 1.0f gives 0x3F800000, and a
      // conversion would give 1.
      std::memcpy(&bits, &v, sizeof bits);
      putLittleEndian(out, bits);
    }
  }
  return out;
}

struct XPlaneRecordingNotice : IUserNotice {
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}
  std::vector<std::wstring> boxes;
};

class XPlaneSensorTest : public ScreenHubTest {
 protected:
  // The sensor gets the hub's services and the address of the notice. It is the last member
  // declared, so it is destroyed before the notice it points to.
  XPlaneSensorTest() {
    makeHub();
    sensor = std::make_unique<XPlaneSensor>(XPlaneSensorFactory::supportedTypes, hub->driverServices(), &notice,
                                            ISensor::GOOD,
                                            port, 512, "127.0.0.1");
  }

  // Both times come from the global time functions at the moment of the call, so a test controls
  // them through the fixture's clock.
  bool take(const Bytes& bytes) {
    return sensor->processDatagram(bytes.data(), static_cast<int>(bytes.size()), static_cast<uint32_t>(getMilliSecs()),
                                   getSecs());
  }
  bool take(const std::vector<Group>& groups) { return take(datagram(groups)); }
  // The cast is unchecked, so Record must be the class the sensor holds for that type, and the
  // type must be a supported one. The reference is to the sensor's own record, not to a copy.
  template <typename Record>
  Record& record(ISensorData::Type type) {
    return *static_cast<Record*>(sensor->getData(type));
  }
  Traffic_Data& traffic() { return record<Traffic_Data>(ISensorData::TRAFFIC); }
  bool receive() {
    return boundedwait::waitUntil([&] { return sensor->Update(); });
  }

  XPlaneRecordingNotice notice;
  unsigned short port = loopback::freePort(SOCK_DGRAM);
  std::unique_ptr<XPlaneSensor> sensor;
};

}  // namespace

TEST_F(XPlaneSensorTest, OnlyDataDatagramsOfWholeRecordsAreDecoded) {
  const Bytes one = datagram({{20, {47.5f, 11.25f, 1000}}});
  const Bytes two = datagram({{20, {47.5f, 11.25f, 1000}}, {21, {0, 0, 0, 0, 2.5f}}});
  // 5 bytes of header and 36 for a group make 41; two groups make 5 + 72 = 77.
  ASSERT_EQ(one.size(), 41u);
  ASSERT_EQ(two.size(), 77u);
  EXPECT_TRUE(take(one));
  EXPECT_TRUE(take(two));
  EXPECT_EQ(record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed, 2.5);

  // The refused sizes are one byte too few, one too many, a header without groups and a group cut
  // short. The wrong header has a correct size, so it fails by its letters alone.
  Bytes shorter = two, longer = two;
  shorter.pop_back();
  longer.push_back(0);
  const Bytes changed = datagram({{21, {0, 0, 0, 0, 9}}});
  DiagnosticsCapture diagnostics;
  for (const Bytes& refused :
       {shorter, longer, Bytes(two.begin(), two.begin() + 5), Bytes(one.begin(), one.end() - 1),
        datagram({{21, {0, 0, 0, 0, 9}}}, "RREF,"), Bytes(changed.begin(), changed.begin() + 40)})
    EXPECT_FALSE(take(refused)) << refused.size();
  // The changed groups carried 9, so a refused datagram that was decoded after all would show
  // here.
  EXPECT_EQ(record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed, 2.5);
  // One line for the six: the first is told, the others counted.
  const std::string log = diagnostics.take();
  EXPECT_EQ(log, "XPlaneSensor refused input: a datagram of 76 bytes that is no DATA message (further refusals are "
                 "counted and told at most every 60 s)\n");
}

TEST_F(XPlaneSensorTest, DataGroupsBecomeRecords) {
  clock.set(200, 0);
  ASSERT_TRUE(take({{1, {0, 0, 0, 0, 0, 13.5125f}},
                    {3, {95, 0, 0, 101}},
                    {6, {29.92f, 0, 15.5f}},
                    {17, {0, 0, 90}},
                    {18, {0, 0, 0, 0, 0, 0, 0, 0}},
                    {20, {47.5f, 11.25f, 1000}},
                    {21, {0, 0, 0, 0, -1.5f}},
                    {42, {1, 2, 3, 4, 5, 6, 7, 8}}}));
  const auto& gps = record<GPS_Data>(ISensorData::GPS);
  // 13:30:45, as far as single precision carries it.
  const int ms = ((gps.utcHour * 60 + gps.utcMinute) * 60 + gps.utcSecond) * 1000 + gps.utcMillisecond;
  // 13.5125 hours are 13 h and 30.75 min, that is 48645 s. Neighbouring floats of this size are
  // about 3.4 ms apart, so rounding can cost up to 1.7 ms, which the tolerance of 2 covers.
  EXPECT_NEAR(ms, 48645000, 2);
  EXPECT_EQ(gps.groundSpeed, 101);
  EXPECT_EQ(gps.groundTrack, 90);
  EXPECT_FLOAT_EQ(gps.latitude, 47.5f);
  EXPECT_FLOAT_EQ(gps.longitude, 11.25f);
  // The group gives 1000 feet, and 1000 * 0.3048 = 304.8 metres.
  EXPECT_NEAR(gps.altitude, 304.8, 1e-9);
  // Preset: a 3D fix on 1.1.2099; the simulator sends no satellite count.
  EXPECT_EQ(gps.fixType, 3);
  EXPECT_EQ(gps.satelliteCount, -1);
  EXPECT_EQ(gps.year, 2099);
  // The clock was set to 200 s, and the stamp counts milliseconds.
  EXPECT_EQ(gps.timeStamp, 200000u);
  EXPECT_EQ(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 95);
  EXPECT_EQ(record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed, 101);
  // One pressure value fills both records: 29.92 inches of mercury are about 1013.2 hPa. The
  // single temperature is likewise stored twice.
  for (ISensorData::Type type : {ISensorData::INSIDE_PRESSURE, ISensorData::OUTSIDE_PRESSURE})
    EXPECT_NEAR(record<Pressure_Data>(type).pressure, 1013.2, 0.05);
  EXPECT_FALSE(record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).inside);
  for (ISensorData::Type type : {ISensorData::INSIDE_TEMPERATURE, ISensorData::OUTSIDE_TEMPERATURE})
    EXPECT_EQ(record<Temperature_Data>(type).temperature, 15.5);
  // The first two values of group 17 are 0, so what remains is a pure turn by 90 degrees. The
  // function takes radians, hence the division.
  const Matrix3x3 yaw = createYawMatrix(90 / DEGREES_PER_RADIAN);
  const Matrix3x3& attitude = record<Attitude_Data>(ISensorData::ATTITUDE).matrix;
  EXPECT_NEAR(attitude.m02, yaw.m02, 1e-12);
  EXPECT_NEAR(attitude.m20, yaw.m20, 1e-12);
  EXPECT_NEAR(attitude.m11, 1, 1e-12);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 90);
  const auto& acceleration = record<Acceleration_Data>(ISensorData::ACCELERATION);
  // The group held nothing but zeros, so the 1 g on this axis does not come from the datagram's
  // numbers.
  EXPECT_EQ(acceleration.y, -9.81);
  EXPECT_EQ(acceleration.x, 0);
  const auto& position = record<Position_Data>(ISensorData::POSITION);
  EXPECT_FLOAT_EQ(position.longitude, 11.25f);
  EXPECT_FLOAT_EQ(position.latitude, 47.5f);
  EXPECT_NEAR(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, 304.8, 1e-9);
  EXPECT_EQ(record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed, -1.5);
  for (ISensorData::Type type : {ISensorData::GPS, ISensorData::ACCELERATION, ISensorData::VERTICAL_SPEED})
    EXPECT_NE(sensor->lastTimeUpdated(type), 0u) << type;
  // No group for traffic or the localizer was sent, so their times stay 0. Group 42 at the end did
  // not keep the datagram from being accepted.
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::TRAFFIC), 0u);
  EXPECT_EQ(sensor->lastTimeUpdated(ISensorData::LOCALIZER), 0u);

  // A time of day that is no time leaves the clock fields alone.
  ASSERT_TRUE(take({{1, {0, 0, 0, 0, 0, NAN}}, {1, {0, 0, 0, 0, 0, 1e20f}}, {1, {0, 0, 0, 0, 0, -1}}}));
  // Not a number, a value far beyond the int range and a negative hour were sent in turn; the hour
  // of the earlier datagram must survive all three.
  EXPECT_EQ(record<GPS_Data>(ISensorData::GPS).utcHour, 13);
}

TEST_F(XPlaneSensorTest, LocalizerAndGlideslopeFromTheirDeflection) {
  // Both amplitudes are linear in the deflection d, limited to 2.5 either way: 0.62 * (1 + d /
  // 2.5) and 0.5 * (1 - d / 2.5). For 1.25 that is 0.62 * 1.5 = 0.93 and 0.5 * 0.5 = 0.25; 3 is
  // treated like 2.5.
  const struct {
    float deflection, at90, at150;
  } cases[] = {{0, 0.62f, 0.5f}, {-3, 0, 1.0f}, {3, 1.24f, 0}, {-2.5f, 0, 1.0f}, {1.25f, 0.93f, 0.25f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(take({{99, {0, 0, 0, 0, 0, c.deflection, 0}}}));
    const auto& localizer = record<LocGs_Data>(ISensorData::LOCALIZER);
    EXPECT_FLOAT_EQ(localizer.amplitude90Hz, c.at90) << c.deflection;
    EXPECT_FLOAT_EQ(localizer.amplitude150Hz, c.at150) << c.deflection;
    EXPECT_EQ(localizer.getType(), ISensorData::LOCALIZER);
  }
  // The glideslope takes the next value.
  ASSERT_TRUE(take({{99, {0, 0, 0, 0, 0, 0, 3}}}));
  EXPECT_FLOAT_EQ(record<LocGs_Data>(ISensorData::GLIDESLOPE).amplitude90Hz, 1.24f);
  EXPECT_EQ(record<LocGs_Data>(ISensorData::GLIDESLOPE).getType(), ISensorData::GLIDESLOPE);
  // That datagram also carried a 0 for the localizer, which brought it back from the last case to
  // its centre value.
  EXPECT_FLOAT_EQ(record<LocGs_Data>(ISensorData::LOCALIZER).amplitude90Hz, 0.62f);
}

TEST_F(XPlaneSensorTest, TrafficTargetsUpToTheFirstEmptyValue) {
  ASSERT_TRUE(take({{22, {47.1f, 47.2f, 0}}}));
  // The first 0 is at index 2 and is counted itself, so there are three targets, the last with its
  // default latitude of -360.
  ASSERT_EQ(traffic().traffic.size(), 3u);
  EXPECT_FLOAT_EQ(traffic().traffic[0]->latitude, 47.1f);
  EXPECT_FLOAT_EQ(traffic().traffic[1]->latitude, 47.2f);
  EXPECT_EQ(traffic().traffic[2]->latitude, -360);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(traffic().traffic[i]->icaoAddress, i);
  EXPECT_NE(sensor->lastTimeUpdated(ISensorData::TRAFFIC), 0u);

  // The same count keeps the targets; longitudes and rounded altitudes join them.
  const TrafficElement* first = traffic().traffic[0].get();
  ASSERT_TRUE(take({{23, {11.1f, 11.2f, 0}}, {24, {4500.5f, -20.5f, 0}}}));
  // The same address proves that the element was kept. A new list would lose the longitudes and
  // altitudes already joined to it.
  EXPECT_EQ(traffic().traffic[0].get(), first);
  EXPECT_FLOAT_EQ(traffic().traffic[0]->longitude, 11.1f);
  // Halves are rounded away from zero: 4500.5 becomes 4501 and -20.5 becomes -21.
  EXPECT_EQ(traffic().traffic[0]->altitude, 4501);
  EXPECT_EQ(traffic().traffic[1]->altitude, -21);

  // A first value of 0: one target with its defaults.
  ASSERT_TRUE(take({{22, {0, 47.3f}}}));
  // The 0 at the front ends the list at once, so the 47.3 behind it is ignored.
  ASSERT_EQ(traffic().traffic.size(), 1u);
  EXPECT_EQ(traffic().traffic[0]->latitude, -360);
  // Eight values: eight targets (the eighth value is not looked at for the count).
  ASSERT_TRUE(take({{22, {1, 2, 3, 4, 5, 6, 7, 0}}}));
  EXPECT_EQ(traffic().traffic.size(), 8u);
  EXPECT_EQ(traffic().traffic[7]->latitude, -360);
}

TEST_F(XPlaneSensorTest, ATargetMovingEastHeadsEast) {
  ASSERT_TRUE(take({{22, {47, 0}}, {23, {11, 0}}}));
  // One position gives no direction yet, so the track keeps its default.
  EXPECT_EQ(traffic().traffic[0]->groundTrack, -360);
  clock.advanceSecs(1);
  // The latitude stays at 47 while the longitude grows by 0.01 degrees, a move due east, which is
  // a track of 90.
  ASSERT_TRUE(take({{23, {11.01f, 0}}}));
  ASSERT_TRUE(take({{22, {47, 0}}}));
  // The series starts at 0 s with 0 degrees, which weighs nothing 100 s later.
  EXPECT_NEAR(traffic().traffic[0]->groundTrack, 90, 0.1);
}

TEST_F(XPlaneSensorTest, TheFirstTurnRateIsAveragedWithTheSeriesStart) {
  clock.setSecs(0.5);
  ASSERT_TRUE(take({{16, {0, 0, 0.1f}}}));
  const double degrees = 0.1f * DEGREES_PER_RADIAN;
  // The series begins with the value 0 at 0 s. At an age of 0.5 s it weighs exp(-0.03125), about
  // 0.969, against 1 for the new value, so 5.73 degrees become about 5.73 / 1.969 = 2.91.
  const double w = std::exp(-0.5 * (0.5 / 2.0) * (0.5 / 2.0));
  EXPECT_NEAR(record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate, degrees / (1 + w), 1e-9);
}

TEST_F(XPlaneSensorTest, OnlyDataFromTheSimulatorKeepsTheSensorGood) {
  DiagnosticsCapture diagnostics;
  LoopbackPeer simulator(SOCK_DGRAM, "127.0.0.1");
  // Nothing arrived yet.
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
  simulator.sendTo(port, datagram({{20, {47.5f, 11.25f, 1000}}}));
  ASSERT_TRUE(receive());
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::GOOD);
  // 999 ms after the last data the sensor is still GOOD; at exactly 1000 ms it is not.
  clock.advanceMs(999);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::GOOD);
  clock.advanceMs(1);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);

  // Malformed datagrams, and data from another sender, do not count as received.
  LoopbackPeer stranger(SOCK_DGRAM, "127.0.0.2");
  stranger.sendTo(port, datagram({{20, {1, 2, 3}}}));
  simulator.sendTo(port, Bytes(40, 'x'));
  simulator.sendTo(port, datagram({{20, {1, 2, 3}}}, "RREF,"));
  // Nothing of them is taken up to the moment a vertical speed sent after them arrives.
  simulator.sendTo(port, datagram({{21, {0, 0, 0, 0, 7.5f}}}));
  // While Update returns false, whatever was read so far has been refused and the warning must not
  // recover. The wait ends with the valid datagram sent last.
  ASSERT_TRUE(boundedwait::waitUntil([&] {
    if (sensor->Update()) return true;
    EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
    return false;
  }));
  EXPECT_EQ(record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed, 7.5);
  // Still the latitude from before the timeout; the refused datagrams carried 1.
  EXPECT_FLOAT_EQ(record<Position_Data>(ISensorData::POSITION).latitude, 47.5f);
  EXPECT_NE(diagnostics.take().find("refused input: a datagram from 127.0.0.2: only 127.0.0.1 is accepted"),
            std::string::npos);
  // The whole list is compared, so the box must have appeared exactly once, however many updates
  // ran.
  EXPECT_EQ(notice.boxes,
            std::vector<std::wstring>{
                L"XPlane Sensor Interface is in use.\nThe visualizations do NOT represent the actual situation."});
}

TEST_F(XPlaneSensorTest, TheFactoryListsItsTypesAndMakesSensorsOfThem) {
  XPlaneSensorFactory factory(hub->driverServices(), nullptr, nullptr);
  EXPECT_EQ(factory.getName(), "XPlane Flight Simulator");
  const std::vector<ISensorData::Type> types = factory.getSupportedDataTypes();
  EXPECT_EQ(types.size(), 17u);
  EXPECT_EQ(types[10], ISensorData::OUTSIDE_PRESSURE);
  EXPECT_EQ(types[11], ISensorData::INSIDE_PRESSURE);
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    // The factory's answer for a type, its list and the sensor's records must agree: a record
    // exists exactly for the supported types.
    EXPECT_EQ(factory.isDataTypeSupported(type), std::find(types.begin(), types.end(), type) != types.end()) << t;
    EXPECT_EQ(sensor->getData(type) != nullptr, factory.isDataTypeSupported(type)) << t;
  }
  EXPECT_EQ(sensor->getData(static_cast<ISensorData::Type>(-1)), nullptr);
  EXPECT_EQ(sensor->getSupportedDataTypes(), types);
  EXPECT_EQ(sensor->getName(), "XPlane Flight Simulator");
  EXPECT_EQ(sensor->getSensorDetails(), L"Receives sensor data from the XPlane flight simulator.");
  factory.loadSetupFromIni(&config, "S1");
  EXPECT_EQ(factory.getSenderAddress(), "127.0.0.1");
}
