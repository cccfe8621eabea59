#include "BluetoothDevice.h"
#include "BoundedWait.h"
#include "ExternalRawDataSource.h"
#include "ForwardedRawDataSource.h"
#include "IComSocket.h"
#include "InternalRawDataSource.h"
#include "ManualClock.h"
#include "NMEATestSentences.h"
#include "Quaternion.h"
#include "Raw_Data.h"
#include "SampleStream.h"
#include "ThreadInfo.h"
#include "ThreadStates.h"
#include "WakeSignal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <set>
#include <thread>

using Vector = irr::core::vector3d<double>;

namespace {

// The yaw angle of a rotation about the vertical.
double yawOf(const Matrix3x3& m) { return std::atan2(m.m02, m.m22); }

void feedInternal(InternalRawDataSource& source, const RawSample& s) {
  if (s.kind == "acc") source.setAcc(s.value);
  if (s.kind == "gyro") source.setGyro(s.value);
  if (s.kind == "mag") source.setMag(s.value, s.uncalibrated);
  if (s.kind == "pressure") source.setPressure(s.scalar);
  if (s.kind == "temperature") source.setTemperature(s.scalar);
}

// One forwarded record per step of the stream, with what that step holds.
Raw_Data recordOf(const std::vector<RawSample>& step) {
  Raw_Data record;
  for (const RawSample& s : step) {
    if (s.kind == "acc") record.acc = s.value, record.accAvail = true;
    if (s.kind == "gyro") record.gyr = s.value, record.gyrAvail = true;
    if (s.kind == "mag") record.mag = s.value, record.magAvail = true;
    if (s.kind == "nmea") record.nmea += s.sentence, record.gpsAvail = true;
  }
  return record;
}

// One end of a local socket pair as the device's link; the test writes into the other end.
class SocketPairLink : public IComSocket {
 public:
  SocketPairLink() { socketpair(AF_UNIX, SOCK_STREAM, 0, fds); }
  ~SocketPairLink() override {
    close(fds[0]);
    close(fds[1]);
  }
  bool connectSocket(const std::string& address) override {
    ++attempts;
    return address == "00:1A:7D:DA:71:13";
  }
  int getAvailableBytes() override { return 0; }
  void closeSocket() override {}
  int recv(char* buffer, unsigned int size) override {
    const ssize_t n = ::recv(fds[0], buffer, size, MSG_DONTWAIT);
    return n < 0 && errno == EAGAIN ? 0 : static_cast<int>(n);
  }
  bool send(const char*, unsigned int) override { return false; }
  void deviceSends(const std::string& bytes) { ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  std::atomic<int> attempts{0};

 private:
  int fds[2] = {-1, -1};
};

class ExternalSourceTest : public ::testing::Test {
 protected:
  static constexpr int DATA_TIMEOUT = 2000;

  ExternalSourceTest()
      : threadsBefore(threadstates::threadIds()),
        link(new SocketPairLink()),
        source(BluetoothDevice("GNSS Mouse", "00:1A:7D:DA:71:13"), std::unique_ptr<IComSocket>(link), 512,
               DATA_TIMEOUT, 2 * DATA_TIMEOUT),
        linkWorker(threadstates::startedSince(threadsBefore)) {}

  void pass() {
    source.receiveAndLockData(&thread, now);
    source.unLock();
  }
  // Passes once a second (of the test's clock) until the link's worker has connected.
  void connect() {
    ASSERT_TRUE(boundedwait::stepUntil(
        [&] {
          now += 1001;
          pass();
        },
        [&] { return source.getConnectivity(); }));
  }

  ManualClock clock{100};
  unsigned int now = 100000;
  ThreadInfo thread;
  const std::set<pid_t> threadsBefore;
  SocketPairLink* link;
  ExternalRawDataSource source;
  // The thread that connects the link for the source.
  const pid_t linkWorker;
};

}  // namespace

TEST(InternalRawDataSource, DeliversTheNewestSamplesOfItsFeed) {
  ManualClock clock(100);
  InternalRawDataSource source(nullptr, 4000);
  ThreadInfo thread;
  Vector v;
  double x = 0;
  GPS_Data gps;
  source.receiveAndLockData(&thread, 100000);
  EXPECT_FALSE(source.getAcc(v) || source.getGyro(v) || source.getMag(v) || source.getPressure(x));
  EXPECT_TRUE(source.getGPS(gps));  // the empty record
  EXPECT_EQ(gps.fixQuality, 0);
  source.unLock();

  // Each sample signals the fusion's handle until the handle is dropped (another one is no matter).
  WakeSignal signal, other;
  source.setDataSignal(&signal);
  source.dropDataSignal(&other);
  const auto signalled = [&signal] {
    pollfd file{signal.handle(), POLLIN, 0};
    const bool given = poll(&file, 1, 0) == 1;
    signal.clear();
    return given;
  };
  EXPECT_FALSE(signalled());
  const SampleStream stream("taxi-turn.samples");
  for (const auto& step : stream.getSteps())
    for (const RawSample& s : step.second) feedInternal(source, s);
  EXPECT_TRUE(signalled());
  source.dropDataSignal(&signal);
  source.setAcc(stream.newest("acc").value);
  EXPECT_FALSE(signalled());
  source.receiveAndLockData(&thread, 101000);
  ASSERT_TRUE(source.getAcc(v));
  EXPECT_EQ(v, stream.newest("acc").value);
  ASSERT_TRUE(source.getUnCalibratedMag(v));
  EXPECT_EQ(v, stream.newest("mag").uncalibrated);
  ASSERT_TRUE(source.getPressure(x));
  EXPECT_EQ(x, 955.1);
  ASSERT_TRUE(source.getTemperature(x));
  EXPECT_EQ(x, 18.5);
  double staticPressure;
  EXPECT_FALSE(source.getStaticPressure(staticPressure));
  EXPECT_FALSE(source.shallCalibrateMagnetometer());
  EXPECT_EQ(source.getName(), "Internal Sensors");
  EXPECT_EQ(source.getRawNMEA(), "");

  // While the fusion holds the samples, the feed waits: it sleeps on the lock, its write not done.
  std::atomic<bool> written{false};
  std::atomic<pid_t> feeder{0};
  std::thread feed([&] {
    feeder = threadstates::currentThreadId();
    source.setAcc(Vector(1, 2, 3));
    written = true;
  });
  while (feeder == 0) std::this_thread::yield();
  EXPECT_TRUE(threadstates::waitUntilAsleep(feeder));
  EXPECT_FALSE(written);
  source.unLock();
  feed.join();
  source.receiveAndLockData(&thread, 101100);
  source.getAcc(v);
  source.unLock();
  EXPECT_EQ(v, Vector(1, 2, 3));
}

TEST(ForwardedRawDataSource, IntegratesTheForwardedRates) {
  ManualClock clock(100);
  ForwardedRawDataSource source;
  Vector v;
  source.receiveUnCorrectedAcc(nullptr, v);
  EXPECT_EQ(v, Vector(0, -9.81, 0));
  const SampleStream stream("taxi-turn.samples");
  for (const auto& step : stream.getSteps()) {
    clock.setSecs(step.first);
    const Raw_Data record = recordOf(step.second);
    source.setData(&record);
  }
  source.setData(nullptr);
  ASSERT_TRUE(source.getAcc(v));
  EXPECT_EQ(v, stream.newest("acc").value);
  EXPECT_NE(source.getRawNMEA().find("$GPRMC,083001.00"), std::string::npos);
  ASSERT_TRUE(source.receiveUnCorrectedAcc(nullptr, v));
  EXPECT_EQ(v, Vector(0, -9.81, 0));  // whatever the records say

  // 0.1 rad/s about the vertical for one second, over the times of the records.
  Matrix3x3 delta;
  double t0 = 0, t1 = 0;
  ASSERT_TRUE(source.getDeltaMatrix(delta, t0, t1));
  EXPECT_NEAR(yawOf(delta), 0.1, 0.002);
  EXPECT_DOUBLE_EQ(t0, 100.0);
  EXPECT_DOUBLE_EQ(t1, 101.0);
  source.getDeltaMatrix(delta, t0, t1);
  EXPECT_NEAR(yawOf(delta), 0, 1e-12);  // nothing since
  EXPECT_DOUBLE_EQ(t0, 101.0);

  // Without rotation the matrix stays as it was.
  Raw_Data still;
  still.gyrAvail = true;
  clock.setSecs(102);
  source.setData(&still);
  source.getDeltaMatrix(delta, t0, t1);
  EXPECT_NEAR(yawOf(delta), 0, 1e-12);
  EXPECT_DOUBLE_EQ(t1, 102.0);
}

TEST_F(ExternalSourceTest, ConnectsAtOnceAndRetriesEverySecond) {
  EXPECT_EQ(source.getName(), "Bluetooth device: GNSS Mouse | 00:1A:7D:DA:71:13");
  ASSERT_NE(linkWorker, 0);
  pass();  // the first pass asks at once
  ASSERT_TRUE(boundedwait::waitUntil([&] { return link->attempts != 0; }));
  EXPECT_EQ(link->attempts, 1);
  // The worker has recorded its success once it sleeps again; only the source has to take it.
  ASSERT_TRUE(threadstates::waitUntilAsleep(linkWorker));
  EXPECT_FALSE(source.getConnectivity());
  now += 1000;
  pass();  // not yet a second later
  EXPECT_FALSE(source.getConnectivity());
  now += 1;
  pass();
  EXPECT_TRUE(source.getConnectivity());
}

TEST_F(ExternalSourceTest, ParsesWhatTheDeviceSends) {
  connect();
  GPS_Data gps;
  EXPECT_FALSE(source.getGPS(gps));
  const SampleStream stream("taxi-turn.samples");
  std::string sent;
  for (const auto& step : stream.getSteps())
    for (const RawSample& s : step.second) sent += s.sentence;
  link->deviceSends(sent);
  now += 100;
  pass();
  EXPECT_EQ(source.getRawNMEA(), sent);
  ASSERT_TRUE(source.getGPS(gps));
  EXPECT_EQ(gps.utcSecond, 1);
  EXPECT_DOUBLE_EQ(gps.groundTrack, 90.1);
  EXPECT_TRUE(source.getCompatibility());
  now += 100;
  pass();
  EXPECT_EQ(source.getRawNMEA(), "");
  EXPECT_TRUE(source.getGPS(gps));  // the last fix stays
}

TEST_F(ExternalSourceTest, SilentDeviceIsDroppedAfterTheTimeOut) {
  connect();
  link->deviceSends(exampleGGA());
  pass();
  const unsigned int lastSentence = now;
  now = lastSentence + 10000 + DATA_TIMEOUT;  // the link is old enough
  pass();
  EXPECT_TRUE(source.getConnectivity());  // exactly the time-out
  now += 1;
  pass();
  EXPECT_FALSE(source.getConnectivity());
  EXPECT_TRUE(source.getCompatibility());  // it did speak NMEA
}

TEST_F(ExternalSourceTest, DeviceThatNeverCompletesASentenceIsDroppedAsIncompatible) {
  connect();
  const unsigned int connected = now;
  // Bytes keep coming, but no sentence with a valid checksum ever ends.
  for (now = connected; now <= connected + 10000 + DATA_TIMEOUT + 100; now += 100) {
    link->deviceSends("$GPGGA,noise,more noise");
    pass();
  }
  EXPECT_FALSE(source.getConnectivity());
  EXPECT_FALSE(source.getCompatibility());
  GPS_Data gps;
  EXPECT_FALSE(source.getGPS(gps));
}

// Nothing can ever arrive over this platform's Bluetooth: after the one attempt the fusion is not
// asked to look again, and later passes start no attempt either.
TEST(ExternalRawDataSource, BluetoothOfThisPlatformIsTriedOnce) {
  ManualClock clock(100);
  const std::set<pid_t> before = threadstates::threadIds();
  ExternalRawDataSource source(BluetoothDevice("GNSS Mouse", "00:1A:7D:DA:71:13"), nullptr, 512, 2000, 4000);
  const pid_t linkWorker = threadstates::startedSince(before);
  ASSERT_NE(linkWorker, 0);
  unsigned int now = 100000;
  EXPECT_EQ(source.lookAgainWithinMs(now), 0) << "the first attempt is due at once";
  source.receiveAndLockData(nullptr, now);
  source.unLock();
  // The attempt has ended once the link's worker sleeps again.
  ASSERT_TRUE(threadstates::waitUntilAsleep(linkWorker));
  const long sleepsAfterAttempt = threadstates::sleepsOf(linkWorker);
  for (int i = 0; i < 5; ++i) {
    now += 1001;
    EXPECT_EQ(source.lookAgainWithinMs(now), -1) << "no time limit for the fusion's sleep";
    source.receiveAndLockData(nullptr, now);
    source.unLock();
  }
  ASSERT_TRUE(threadstates::waitUntilAsleep(linkWorker));
  EXPECT_EQ(threadstates::sleepsOf(linkWorker), sleepsAfterAttempt) << "a pass woke the link's worker";
  EXPECT_FALSE(source.getConnectivity());
  EXPECT_TRUE(source.getCompatibility());
}
