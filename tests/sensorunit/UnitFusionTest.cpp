#include "USBSensorPrivate.h"
#include "unitFusion.h"

#include "FakeUSBUnit.h"

#include "DiagnosticsCapture.h"
#include "InternalSensorFusion.h"
#include "ManualClock.h"
#include "Pressure_Data.h"
#include "TempDir.h"
#include "ThreadInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Waits for a state the fusion's thread brings about, at most about five seconds.
bool eventuallyUnitFusion(const std::function<bool()>& condition) {
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace

// The unit's own fusion runs its thread over the link: the thread pumps the link, the unit says who
// it is, and the samples it then sends come out of the fusion as records.
TEST(UnitFusion, ReceivesTheUnitsSamplesThroughTheLink) {
  ManualClock clock(100.0);
  DiagnosticsCapture diagnostics;
  TempDir tmp;
  FakeUSBUnit unit;
  ThreadInfo thread;
  USBSensorPrivate link(unit, &thread);
  std::unique_ptr<InternalSensorFusion> fusion = createUnitFusion(&link, false, tmp.file("calib.ini"));
  std::string message;
  int duration = 0;
  bool warning = false;
  fusion->Update(message, duration, warning);  // starts the thread
  ASSERT_TRUE(eventuallyUnitFusion([&] {
    unit.pump();
    std::lock_guard<std::mutex> lock(link.getDataLock());
    return link.isUnitKnown();
  }));
  uint32_t stamp = 1000;
  ASSERT_TRUE(eventuallyUnitFusion([&] {
    unit.sendPressure(0, 95000, stamp += 20000);
    unit.flush();
    fusion->Update(message, duration, warning);
    auto* outside = static_cast<Pressure_Data*>(fusion->getData(ISensorData::OUTSIDE_PRESSURE));
    return outside && std::abs(outside->pressure - 950.0) < 0.5;
  }));
  EXPECT_TRUE(link.getConnectivity());
  fusion.reset();
}
