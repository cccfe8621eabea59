#include "USBSerial.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

#include <libusb.h>
#include <poll.h>

#include <string>
#include <vector>

namespace {

// Whether libusb here tells a device's arrival, found out on a context of the test's own.
bool usbArrivalsTold() {
  libusb_context* context = nullptr;
  if (libusb_init(&context) < 0) return false;
  libusb_hotplug_callback_handle watch = 0;
  const auto ignore = [](libusb_context*, libusb_device*, libusb_hotplug_event, void*) { return 0; };
  const bool told = libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) &&
                    libusb_hotplug_register_callback(context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, 0, 0x0483, 0x5740,
                                                     LIBUSB_HOTPLUG_MATCH_ANY, ignore, nullptr, &watch) == 0;
  libusb_exit(context);
  return told;
}

}  // namespace

// No unit is plugged in here: the real libusb path finds nothing.
TEST(USBSerial, WithoutTheUnitQuietlyStaysDown) {
  ManualClock clock(50.0);
  DiagnosticsCapture diagnostics;
  USBSerial serial(USBSerial::STM32, 921600);
  EXPECT_FALSE(serial.isUp());
  EXPECT_EQ(occurrences(diagnostics.take(), "Could not find/open device"), 1u);
  char buffer[64];
  EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  EXPECT_FALSE(serial.send("$x", 2));
  EXPECT_TRUE(diagnostics.take().empty()) << "without reconnection a down link stays quietly down";
  std::vector<pollfd> handles;
  serial.addWaitHandles(handles);
  EXPECT_TRUE(handles.empty()) << "a reader of a down link has nothing to sleep on";
  EXPECT_EQ(serial.lookAgainWithinMs(), -1) << "nor a time to look again";
}

// Where libusb tells arrivals, a missing unit is waited for on libusb's handles without a time
// limit: no reopening however long it stays away.
TEST(USBSerial, WithoutTheUnitWaitsForItsArrival) {
  if (!usbArrivalsTold()) GTEST_SKIP() << "libusb tells no arrivals here";
  ManualClock clock(50.0);
  DiagnosticsCapture diagnostics;
  USBSerial serial(USBSerial::STM32, 921600);
  serial.setAutoReconnect(true, 1.0);
  EXPECT_EQ(serial.lookAgainWithinMs(), -1);
  std::vector<pollfd> handles;
  serial.addWaitHandles(handles);
  EXPECT_GE(handles.size(), 2u) << "the link's signal and libusb's handles";
  char buffer[64];
  for (int i = 0; i < 3; ++i) {
    clock.advanceSecs(5.0);
    EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
    EXPECT_EQ(serial.lookAgainWithinMs(), -1);
  }
  EXPECT_EQ(occurrences(diagnostics.take(), "Try reconnect USBSerial\n"), 0u);
  pollfd* const first = handles.data();
  EXPECT_EQ(poll(first, handles.size(), 0), 0) << "nothing is ready while nothing arrives";
}

// Where libusb tells no arrivals, a missing unit is looked for once a period.
TEST(USBSerial, WithoutArrivalsTriesAgainOncePerSecond) {
  if (usbArrivalsTold()) GTEST_SKIP() << "libusb tells arrivals here";
  ManualClock clock(50.0);
  DiagnosticsCapture diagnostics;
  USBSerial serial(USBSerial::STM32, 921600);
  diagnostics.take();
  char buffer[64];
  serial.setAutoReconnect(true, 1.0);
  EXPECT_EQ(serial.lookAgainWithinMs(), 1000);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  clock.advanceMs(999);
  EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  EXPECT_TRUE(diagnostics.take().empty()) << "calls within the period try nothing";
  EXPECT_EQ(serial.lookAgainWithinMs(), 1);
  clock.advanceMs(1);
  EXPECT_EQ(serial.lookAgainWithinMs(), 0);
  for (int i = 0; i < 100; ++i) serial.recv(buffer, sizeof buffer);
  EXPECT_EQ(serial.lookAgainWithinMs(), 1000) << "the next try is a period after this one";
  std::string log = diagnostics.take();
  EXPECT_EQ(occurrences(log, "Try reconnect USBSerial\n"), 1u);
  EXPECT_EQ(occurrences(log, "Could not find/open device"), 1u);
  clock.advanceSecs(3.0);
  serial.recv(buffer, sizeof buffer);
  EXPECT_EQ(occurrences(diagnostics.take(), "Try reconnect USBSerial\n"), 1u);
}

TEST(USBSerial, DefaultIdsFollowTheAdapter) {
  EXPECT_EQ(USBSerial::getDefaultVendorID(USBSerial::STM32), 0x0483);
  EXPECT_EQ(USBSerial::getDefaultProductID(USBSerial::STM32), 0x5740);
  EXPECT_EQ(USBSerial::getDefaultVendorID(USBSerial::CH34X), 0x1A86);
  EXPECT_EQ(USBSerial::getDefaultProductID(USBSerial::CH34X), 0x7523);
}
