/*
 * Checks how a serial link behaves while its device is absent, and which USB ids belong to which
 * adapter. Reconnection is driven by recv: a call tries to open the device only once the period
 * has passed, and lookAgainWithinMs tells a sleeping reader when that will be. A manual clock
 * places the calls just before and on the deadline.
 */
#include "USBSerial.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// No unit is plugged in here: the real libusb path finds nothing.
TEST(USBSerial, WithoutTheUnitTriesAgainOncePerSecond) {
  ManualClock clock(50.0);
  DiagnosticsCapture diagnostics;
  USBSerial serial(USBSerial::STM32, 921600);
  EXPECT_FALSE(serial.isUp());
  // The constructor itself has made one attempt to open the device.
  EXPECT_EQ(occurrences(diagnostics.take(), "Could not find/open device"), 1u);
  char buffer[64];
  EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  EXPECT_FALSE(serial.send("$x", 2));
  EXPECT_TRUE(diagnostics.take().empty()) << "without reconnection a down link stays quietly down";
  std::vector<pollfd> handles;
  serial.addWaitHandles(handles);
  EXPECT_TRUE(handles.empty()) << "a reader of a down link has nothing to sleep on";
  EXPECT_EQ(serial.lookAgainWithinMs(), -1) << "nor a time to look again";

  serial.setAutoReconnect(true, 1.0);
  EXPECT_EQ(serial.lookAgainWithinMs(), 1000);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  clock.advanceMs(999);
  EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
  EXPECT_TRUE(diagnostics.take().empty()) << "calls within the period try nothing";
  EXPECT_EQ(serial.lookAgainWithinMs(), 1);
  clock.advanceMs(1);
  EXPECT_EQ(serial.lookAgainWithinMs(), 0);
  // The first of these calls makes the try and starts a new period; the other 99 fall inside it.
  for (int i = 0; i < 100; ++i) serial.recv(buffer, sizeof buffer);
  EXPECT_EQ(serial.lookAgainWithinMs(), 1000) << "the next try is a period after this one";
  std::string log = diagnostics.take();
  EXPECT_EQ(occurrences(log, "Try reconnect USBSerial\n"), 1u);
  EXPECT_EQ(occurrences(log, "Could not find/open device"), 1u);
  // Three periods have passed, yet one call makes one try: missed tries are not made up for.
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
