#include "USBSerial.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "USBReceiveBuffer.h"
#include "app/PseudoTerminal.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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

// A host that owns USB access, as the link asks it: the descriptors it answers in turn (the last
// one again when they run out) and every call, in order.
struct DescriptorHost {
  std::vector<int> answers;
  std::vector<std::string> calls;
  size_t next = 0;

  USBSerial::OpenDescriptor opener() {
    return [this](int vendorId, int productId, int flags) {
      calls.push_back("open " + std::to_string(vendorId) + " " + std::to_string(productId) + " " +
                      std::to_string(flags));
      const int answer = answers[std::min(next, answers.size() - 1)];
      ++next;
      return answer;
    };
  }
  USBSerial::CloseDescriptor closer() {
    return [this](int descriptor) { calls.push_back("close " + std::to_string(descriptor)); };
  }
};

bool isOpenDescriptor(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

}  // namespace

// A descriptor handed over by a host is wrapped at once and again at every reopening; the device
// behind it is the host's, so it stays open when the link goes. A pseudo-terminal is no USB device:
// libusb gives no handle for it, and the link is down.
TEST(USBSerial, AHandedOverDescriptorIsWrappedAndLeftOpen) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isOpen());
  const int descriptor = open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(descriptor, 0);
  ManualClock clock(50.0);
  DiagnosticsCapture diagnostics;
  {
    USBSerial serial(USBSerial::STM32, 921600, descriptor, false);
    EXPECT_FALSE(serial.isUp());
    EXPECT_EQ(serial.getFileDescriptor(), descriptor);
    std::string log = diagnostics.take();
    EXPECT_EQ(occurrences(log, "Could not find/open device: descriptor " + std::to_string(descriptor)), 1u) << log;
    EXPECT_EQ(occurrences(log, "vid: "), 0u) << "no device is looked for by its ids";
    char buffer[64];
    EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
    EXPECT_FALSE(serial.send("$x", 2));
    serial.setAutoReconnect(true, 1.0);
    clock.advanceSecs(1.0);
    EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1);
    log = diagnostics.take();
    EXPECT_EQ(occurrences(log, "Try reconnect USBSerial\n"), 1u);
    EXPECT_EQ(occurrences(log, "Could not find/open device: descriptor"), 1u) << "wrapped again";
    EXPECT_EQ(serial.getFileDescriptor(), descriptor);
    EXPECT_TRUE(isOpenDescriptor(descriptor)) << "a reopening leaves it open";
  }
  EXPECT_TRUE(isOpenDescriptor(descriptor)) << "the host's descriptor outlives the link";
  close(descriptor);
}

// A host asked for the descriptor at every opening (with the type's ids, or the given ones) is
// told to close each one it gave at the tear-down after it, and never after it answered that it
// has none.
TEST(USBSerial, AHostIsAskedAtEveryOpeningAndClosesOnlyWhatItGave) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isOpen());
  const int first = open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
  const int second = open(terminal.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  const std::string stm32 = std::to_string(0x0483) + " " + std::to_string(0x5740) + " 0";
  const std::string given = std::to_string(0x1234) + " " + std::to_string(0x5678) + " 0";
  const int none = USBSerial::noDescriptor;
  const struct {
    const char* name;
    std::vector<int> answers;
    int vendorId, productId;
    std::vector<std::string> calls;
    // What the link holds after each opening.
    std::vector<int> descriptors;
  } cases[] = {
      {"a descriptor, none, another", {first, none, second}, -1, -1,
       {"open " + stm32, "close " + std::to_string(first), "open " + stm32, "open " + stm32,
        "close " + std::to_string(second)},
       {first, none, second}},
      {"never one", {none}, 0x1234, 0x5678, {"open " + given, "open " + given, "open " + given}, {none, none, none}},
  };
  for (const auto& c : cases) {
    ManualClock clock(50.0);
    DiagnosticsCapture diagnostics;
    DescriptorHost host{c.answers, {}};
    std::vector<int> seen;
    {
      USBSerial serial(USBSerial::STM32, 921600, host.opener(), host.closer(), c.vendorId, c.productId, true);
      EXPECT_FALSE(serial.isUp()) << c.name;
      serial.setAutoReconnect(true, 1.0);
      char buffer[64];
      for (int opening = 0; opening < 2; ++opening) {
        seen.push_back(serial.getFileDescriptor());
        clock.advanceSecs(1.0);
        EXPECT_EQ(serial.recv(buffer, sizeof buffer), -1) << c.name;
      }
      seen.push_back(serial.getFileDescriptor());
    }
    EXPECT_EQ(host.calls, c.calls) << c.name;
    EXPECT_EQ(seen, c.descriptors) << c.name;
    const std::string log = diagnostics.take();
    EXPECT_EQ(occurrences(log, "Try reconnect USBSerial\n"), 2u) << c.name;
  }
  EXPECT_TRUE(isOpenDescriptor(first) && isOpenDescriptor(second)) << "closing is the host's";
  close(first);
  close(second);
}

// The received bytes wait in one buffer filled from its start: a reader that takes them all
// empties it for free, one that leaves some moves them back to the start once the filled part
// passes the mark, and bytes beyond the end are dropped until there is room.
TEST(USBReceiveBuffer, FillsLinearlyAndMovesBackOnlyPastTheMark) {
  DiagnosticsCapture diagnostics;
  USBReceiveBuffer buffer(16, 8);
  const unsigned char burst[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  char out[32];
  EXPECT_EQ(buffer.append(burst, 6), 6u);
  USBReceiveBuffer::Taken taken = buffer.take(out, 6);
  EXPECT_EQ(taken.bytes, 6u);
  EXPECT_TRUE(taken.drained);
  EXPECT_EQ(buffer.fillIndex(), 0u) << "all taken: the next burst goes to the start";

  EXPECT_EQ(buffer.append(burst, 20), 16u) << "what does not fit is dropped";
  EXPECT_EQ(buffer.append(burst, 1), 0u);
  taken = buffer.take(out, 4);
  EXPECT_EQ(taken.bytes, 4u);
  EXPECT_FALSE(taken.drained);
  EXPECT_EQ(occurrences(diagnostics.take(), "memmove\n"), 1u) << "filled beyond the mark";
  EXPECT_EQ(buffer.fillIndex(), 12u);
  EXPECT_EQ(buffer.append(burst, 20), 4u) << "room again after the move";
  taken = buffer.take(out, sizeof out);
  EXPECT_EQ(taken.bytes, 16u);
  EXPECT_EQ(out[0], 5) << "the unread bytes in order";
  EXPECT_EQ(out[11], 16);
  EXPECT_EQ(out[12], 1);

  buffer.append(burst, 8);
  buffer.take(out, 2);
  EXPECT_TRUE(diagnostics.take().empty()) << "up to the mark nothing moves";
  EXPECT_EQ(buffer.fillIndex(), 8u);
  EXPECT_EQ(buffer.unread(), 6u);
}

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
