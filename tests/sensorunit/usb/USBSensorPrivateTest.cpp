#include "USBSensorPrivate.h"

#include "FakeUSBUnit.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "ThreadInfo.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<uint16_t>;

// The unit link with its fake unit; a pass is what the fusion thread does once per cycle.
struct USBSensorPrivateFixture : ::testing::Test {
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  FakeUSBUnit unit;
  ThreadInfo thread;
  USBSensorPrivate link{unit, &thread};

  void pass() {
    link.receiveAndLockData(&thread, 0);
    link.unLock();
  }
  // The unit handles what the link sent; the link reads the answers.
  void exchange() {
    unit.pump();
    pass();
    unit.pump();
  }
  void identify() {
    exchange();
    ASSERT_TRUE(link.isUnitKnown());
  }
  irr::core::vector3d<double> acc() {
    irr::core::vector3d<double> value;
    link.receiveAndLockData(&thread, 0);
    link.getAcc(value);
    link.unLock();
    return value;
  }
};

}  // namespace

TEST_F(USBSensorPrivateFixture, ConnectsReceivesFallsSilentAndAsksAgainOnReconnect) {
  EXPECT_EQ(unit.opened, 1);
  unit.pump();
  EXPECT_EQ(unit.takeCallIds(), (Ids{27, 10, 11})) << "set-up state and hardware at once";
  pass();
  EXPECT_TRUE(link.isUnitKnown());
  EXPECT_NE(diagnostics.take().find("Brimolith hardwareID: 305419896 hardwareVersion: 2 apiVersion: 1"),
            std::string::npos);

  // Data: 1 g along -y in the sensors' frame (the unit's y axis counts the other way).
  const int16_t oneG = static_cast<int16_t>(std::lround(9.80665 / 0.0017956512451171875));
  for (uint32_t i = 0; i < 5; ++i) unit.sendIMU(0, oneG, 0, 0, 0, 0, 1000 + i * 2000);
  unit.flush();
  const auto a = acc();
  EXPECT_NEAR(a.X, 0.0, 1e-9);
  EXPECT_NEAR(a.Y, -9.80665, 0.002);
  EXPECT_TRUE(link.isConnected());

  // Two seconds of silence: the link is down and the unit's identity must be given again.
  unit.setPlugged(false);
  clock.advanceSecs(2.0);
  pass();
  EXPECT_FALSE(link.isConnected());
  EXPECT_FALSE(link.getConnectivity());
  EXPECT_FALSE(link.isUnitKnown());

  unit.setPlugged(true);
  unit.sendIMU(0, oneG, 0, 0, 0, 0, 20000);
  unit.flush();
  pass();
  EXPECT_TRUE(link.isConnected());
  unit.pump();
  EXPECT_EQ(unit.takeCallIds(), (Ids{27, 10, 11})) << "calls 27, 10, 11 again";
}

TEST_F(USBSensorPrivateFixture, UsesNoDataBeforeTheUnitSaysWhoItIs) {
  unit.hardwareInfo = {1, 2, 3, 4, 5};  // five bytes: no answer to count
  unit.pump();
  pass();
  EXPECT_FALSE(link.isUnitKnown());
  unit.sendPressure(0, 95000, 1000);
  unit.flush();
  pass();
  double hectopascal = 0;
  link.receiveAndLockData(&thread, 0);
  EXPECT_FALSE(link.getStaticPressure(hectopascal));
  link.unLock();
  EXPECT_DOUBLE_EQ(hectopascal, 1013.25);
  EXPECT_TRUE(link.isConnected()) << "its calls still count as the unit being there";
}

TEST_F(USBSensorPrivateFixture, AnswersAShortSampleWithErrorFourAndNothingElse) {
  identify();
  const auto before = acc();
  unit.call(unitproc::SEND_IMU_SAMPLE, std::vector<uint8_t>(16, 0x10));
  pass();
  unit.pump();
  EXPECT_EQ(unit.errors, (std::vector<std::pair<uint16_t, int>>{{6, UCRPC::IUCRemoteProcedureCaller::BAD_PAYLOAD}}));
  EXPECT_EQ(acc(), before);
}

TEST_F(USBSensorPrivateFixture, PressuresAndTheirPlausibility) {
  identify();
  unit.sendPressure(1, 101300, 1000);
  unit.sendPressure(1, 200000, 1100);   // 2000 hPa: out of range
  unit.sendPressure(7, 90000, 1200);    // no such sensor
  unit.flush();
  pass();
  double total = 0, stat = 0;
  link.receiveAndLockData(&thread, 0);
  EXPECT_TRUE(link.getTotalPressure(total));
  EXPECT_FALSE(link.getStaticPressure(stat));
  link.unLock();
  EXPECT_DOUBLE_EQ(total, 1013.0);
}

TEST_F(USBSensorPrivateFixture, ADSBTextFillsTheRing) {
  identify();
  unit.sendText(unitproc::SEND_ADSB_TEXT, "*8D4840D6202CC371C32CE0576098;\r\n*8D48");
  unit.sendText(unitproc::SEND_ADSB_TEXT, "40D6202CC371C32CE0576098;\r\n");
  unit.flush();
  pass();
  IRawADSBSource* frames = link.getADSBSource();
  frames->lock();
  int count = 0;
  while (const unsigned char* frame = frames->getNextPackage()) {
    EXPECT_EQ(frame[0], 0x8D);
    EXPECT_EQ(frame[13], 0x98);
    ++count;
  }
  frames->unlock();
  EXPECT_EQ(count, 2);
}

TEST_F(USBSensorPrivateFixture, SendsCounterParametersEveryFiveSecondsWhileConnected) {
  identify();
  unit.takeCallIds();
  {
    std::lock_guard<std::mutex> lock(link.getDataLock());
    link.setCounterParameters(1, {1000, 200, true});
  }
  // The unit keeps talking once a second; the first upload is due 2 s after connecting.
  clock.advanceSecs(0.25);
  std::vector<double> uploads;
  for (int second = 1; second <= 8; ++second) {
    clock.advanceSecs(1.0);
    unit.sendPressure(0, 95000, static_cast<uint32_t>(second) * 1000000u);
    unit.flush();
    pass();
    unit.pump();
    for (const auto& call : unit.calls) {
      EXPECT_EQ(call.first, unitproc::SET_COUNTER_PARAMETERS);
      EXPECT_EQ(call.second, unitproc::packCounterParameters(1000, 200, true, 1));
      uploads.push_back(second);
    }
    unit.calls.clear();
  }
  EXPECT_EQ(uploads, (std::vector<double>{2, 8}));
}

// Between passes the fusion sleeps until the link has a step due: a call to send again, the end of
// a silent connection, the next counter upload; a lost connection with nothing pending asks for no
// pass at all, and then only bytes from the unit, which ready the link's handle, bring one.
TEST_F(USBSensorPrivateFixture, TellsTheFusionWhenToLookAgain) {
  const auto lookAgain = [&] { return link.lookAgainWithinMs(static_cast<unsigned>(getMilliSecs())); };
  EXPECT_EQ(lookAgain(), 201) << "the identity calls go out again";
  identify();
  EXPECT_EQ(lookAgain(), 1501) << "silence ends the connection";
  {
    std::lock_guard<std::mutex> lock(link.getDataLock());
    link.setCounterParameters(1, {1000, 200, true});
  }
  clock.advanceSecs(1.0);
  unit.sendPressure(0, 95000, 1000000);
  unit.flush();
  pass();
  EXPECT_EQ(lookAgain(), 1001) << "the counter upload, 5 s after the one made at connection less 3 s";

  clock.advanceSecs(3.0);
  pass();
  ASSERT_FALSE(link.isConnected());
  EXPECT_EQ(lookAgain(), -1);
  std::vector<pollfd> handles;
  link.addWaitHandles(handles);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_EQ(poll(handles.data(), 1, 0), 0);
  unit.sendPressure(0, 95000, 5000000);
  unit.flush();
  EXPECT_EQ(poll(handles.data(), 1, 0), 1);
}
