#include "USBSensorPrivate.h"
#include "unitFusion.h"

#include "FakeUSBUnit.h"

#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "InternalSensorFusion.h"
#include "ManualClock.h"
#include "Pressure_Data.h"
#include "TempDir.h"
#include "ThreadInfo.h"
#include "ThreadStates.h"
#include "USBSerialEndpointFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The unit's own fusion over the link to a fake unit; its thread starts with the first update.
struct UnitFusion : ::testing::Test {
  bool update() { return fusion->Update(message, duration, warning); }
  bool unitKnown() {
    std::lock_guard<std::mutex> lock(link.getDataLock());
    return link.isUnitKnown();
  }

  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  TempDir tmp;
  FakeUSBUnit unit;
  ThreadInfo thread;
  USBSensorPrivate link{unit, &thread};
  std::unique_ptr<InternalSensorFusion> fusion = createUnitFusion(&link, false, tmp.file("calib.ini"));
  std::string message;
  int duration = 0;
  bool warning = false;
};

}  // namespace

// The unit's own fusion runs its thread over the link: the thread pumps the link, the unit says who
// it is, and the samples it then sends come out of the fusion as records.
TEST_F(UnitFusion, ReceivesTheUnitsSamplesThroughTheLink) {
  update();  // starts the thread
  ASSERT_TRUE(boundedwait::waitUntil([&] {
    unit.pump();
    return unitKnown();
  }));
  uint32_t stamp = 1000;
  ASSERT_TRUE(boundedwait::waitUntil([&] {
    unit.sendPressure(0, 95000, stamp += 20000);
    unit.flush();
    update();
    auto* outside = static_cast<Pressure_Data*>(fusion->getData(ISensorData::OUTSIDE_PRESSURE));
    return outside && std::abs(outside->pressure - 950.0) < 0.5;
  }));
  EXPECT_TRUE(link.getConnectivity());
  fusion.reset();
}

// The thread pumps the link, but sleeps on it: once the silent unit's connection has ended and the
// fusion's own silence has settled, nothing wakes it but bytes from the unit, which wake it at once
// (the clock stands still meanwhile).
TEST_F(UnitFusion, TheThreadSleepsUntilTheUnitSendsBytes) {
  const std::set<pid_t> before = threadstates::threadIds();
  update();  // starts the thread
  const pid_t worker = threadstates::startedSince(before);
  ASSERT_NE(worker, 0);
  unit.pump();
  ASSERT_TRUE(boundedwait::waitUntil([&] { return unitKnown(); }));
  clock.advanceSecs(60);
  EXPECT_TRUE(threadstates::waitUntilAsleepForGood(worker));
  EXPECT_FALSE(link.getConnectivity());

  unit.sendPressure(0, 95000, 1000);
  unit.flush();
  EXPECT_TRUE(boundedwait::waitUntil([&] { return link.getConnectivity(); }));
  fusion.reset();
}

// No unit is plugged in here. Over the real USB link, where libusb tells a device's arrival, the
// missing unit is waited for on libusb's handles: the thread sleeps without a time limit instead
// of reopening the link every second.
TEST(UnitFusionOverUSB, TheThreadSleepsWhileTheUnitIsMissing) {
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  TempDir tmp;
  USBSerialEndpointFactory endpoints;
  ThreadInfo thread;
  USBSensorPrivate link{endpoints, &thread};
  std::vector<pollfd> handles;
  link.addWaitHandles(handles);
  if (handles.empty()) GTEST_SKIP() << "libusb tells no arrivals here";
  std::unique_ptr<InternalSensorFusion> fusion = createUnitFusion(&link, false, tmp.file("calib.ini"));
  const std::set<pid_t> before = threadstates::threadIds();
  std::string message;
  int duration = 0;
  bool warning = false;
  fusion->Update(message, duration, warning);  // starts the thread
  const pid_t worker = threadstates::startedSince(before);
  ASSERT_NE(worker, 0);
  // The calls that asked the unit who it is are sent again a few times before they give up.
  for (int second = 0; second < 60; ++second) {
    clock.advanceSecs(1);
    ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
  }
  EXPECT_TRUE(threadstates::waitUntilAsleepForGood(worker));
  EXPECT_EQ(diagnostics.take().find("Try reconnect USBSerial"), std::string::npos);
  fusion.reset();
}
