/*
 * Exercises the serial port class against pseudo-terminals, so that real opens, line settings,
 * reads and writes run without hardware. The test holds the master side as the device, and the
 * port opens the slave by its path. Receiving returns the byte count, 0 when nothing is there and
 * -1 on a closed port; it also drives reconnection, which starts after a silent period measured on
 * a manual clock. Expected data is collected in loops with a deadline, because bytes may arrive in
 * pieces.
 */
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "Serial.h"
#include "SerialTerm.h"
#include "TempDir.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// A pseudo-terminal pair: the program opens the slave path as its serial device, the test plays the
// device on the master side.
struct PtyPair {
  int master = -1;
  std::string slavePath;

  PtyPair() {
    int slave = -1;
    char name[128];
    termios raw{};
    cfmakeraw(&raw);  // no echo of what the test writes before the program has opened its side
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) return;
    slavePath = name;
    close(slave);  // the program opens it by path
    // Reads then return at once without data, which lets read() keep its deadline.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL, 0) | O_NONBLOCK);
  }
  ~PtyPair() { hangUp(); }
  void hangUp() {
    if (master >= 0) close(master);
    // Cleared so that the destructor does not close the number again, which another file may have
    // by then.
    master = -1;
  }
  // A failed ASSERT leaves just this helper; the test that called it goes on.
  void write(const std::string& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
  // What the program sent, gathered for up to the seconds until the expected count has arrived.
  std::string read(size_t expected, double seconds = boundedwait::DEADLINE_SECONDS) const {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[256];
    // Ends early once enough has come, and otherwise gives back whatever came by the deadline.
    // Asking for 1 byte with a short limit is how the tests show that nothing was sent.
    while (got.size() < expected && std::chrono::steady_clock::now() < end) {
      const ssize_t count = ::read(master, buffer, sizeof(buffer));
      if (count > 0)
        got.append(buffer, static_cast<size_t>(count));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }
};

// What the serial port delivers, gathered (bounded) until the expected count has arrived.
std::string receive(Serial& serial, size_t expected) {
  std::string got;
  char buffer[256];
  boundedwait::waitUntil([&] {
    // Both 0 and -1 are taken as nothing yet, so a lasting error ends as a short result at the
    // deadline.
    const int count = serial.recv(buffer, sizeof(buffer));
    if (count > 0) got.append(buffer, static_cast<size_t>(count));
    return got.size() >= expected;
  });
  return got;
}

}  // namespace

TEST(SerialTerm, BaudFlags) {
  const std::pair<int, speed_t> known[] = {{50, B50},         {9600, B9600},       {115200, B115200},
                                           {921600, B921600}, {576000, B576000},   {4000000, B4000000}};
  for (const auto& entry : known) {
    speed_t flag = 0;
    EXPECT_EQ(getBaudFlag(entry.first, &flag), 0) << entry.first;
    EXPECT_EQ(flag, entry.second) << entry.first;
  }
  for (int rate : {14400, 0, -9600, 4000001}) {
    // B0 marks the variable, to show that a failed look-up leaves it alone.
    speed_t flag = B0;
    DiagnosticsCapture captured;
    EXPECT_EQ(getBaudFlag(rate, &flag), -1) << rate;
    EXPECT_EQ(captured.take().rfind("No matching baud flag found in getBaudFlag.", 0), 0u);
    EXPECT_EQ(flag, B0);
  }
}

TEST(Serial, OpensRawAndMovesBytesUnchanged) {
  PtyPair pty;
  ASSERT_GE(pty.master, 0);
  Serial serial;
  ASSERT_TRUE(serial.open(9600, pty.slavePath, false, false));

  // Line settings belong to the terminal, not to a descriptor, so a second open sees what the port
  // has set. O_NOCTTY keeps it from becoming the test's controlling terminal.
  const int fd = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
  termios attributes;
  ASSERT_EQ(tcgetattr(fd, &attributes), 0);
  close(fd);
  EXPECT_EQ(cfgetispeed(&attributes), static_cast<speed_t>(B9600));
  EXPECT_EQ(attributes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(attributes.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(attributes.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(attributes.c_oflag & OPOST, 0u);
  // With VMIN 0 a read need not wait for a first byte.
  EXPECT_EQ(attributes.c_cc[VMIN], 0);

  char buffer[16];
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);

  // The length is given because the text holds a zero byte: 5 characters and 4 more bytes make 9.
  // A line that is not raw could alter some: CR to LF, 0x7f as erase, 0x03 as interrupt.
  const std::string fromDevice("$GP\r\n\x00\x7f\xff\x03", 9);
  pty.write(fromDevice);
  EXPECT_EQ(receive(serial, fromDevice.size()), fromDevice);
  const std::string toDevice("set\n\r\x00\x11", 7);
  ASSERT_TRUE(serial.send(toDevice.data(), static_cast<unsigned int>(toDevice.size())));
  EXPECT_EQ(pty.read(toDevice.size()), toDevice);

  EXPECT_TRUE(serial.send("", 0));
  EXPECT_EQ(pty.read(1, 0.05), "");
}

TEST(Serial, FailedOpensLeaveThePortClosed) {
  PtyPair pty;
  Serial serial;
  char buffer[8];
  DiagnosticsCapture captured;
  EXPECT_FALSE(serial.open(9600, "/nonexistent/ttyUSB9", false, false));
  EXPECT_EQ(captured.take(), "Opening device: No such file or directory\n");
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  EXPECT_FALSE(serial.send("x", 1));

  // The device exists here, but the rate has no flag, so the port must end up closed: receiving
  // gives -1, not 0.
  EXPECT_FALSE(serial.open(14400, pty.slavePath, false, false));
  EXPECT_NE(captured.take().find("No matching baud flag"), std::string::npos);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  EXPECT_FALSE(serial.openWithFields());

  TempDir dir;
  // A plain file opens, yet has no line settings, so the failure comes in the configuring step.
  const std::string notATerminal = dir.write("plain", "data");
  EXPECT_FALSE(serial.open(9600, notATerminal, false, false));
  EXPECT_NE(captured.take().find("Configuring serial line: "), std::string::npos);

  ASSERT_TRUE(serial.open(9600, pty.slavePath, false, false));
  serial.close();
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  // Takes no arguments: close() keeps the device and the rate of the last open, and they serve
  // again.
  EXPECT_TRUE(serial.openWithFields());
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
}

// A device that goes away gives read and write errors (reported each time), never a crash or a hang.
TEST(Serial, VanishedDeviceGivesErrors) {
  PtyPair pty;
  Serial serial;
  ASSERT_TRUE(serial.open(115200, pty.slavePath, false, false));
  pty.hangUp();
  char buffer[8];
  DiagnosticsCapture captured;
  const int received = serial.recv(buffer, sizeof(buffer));
  std::string output = captured.take();
  EXPECT_LE(received, 0);
  if (received < 0) {  // Linux says EIO; some kernels report the hang-up as end of data
    EXPECT_NE(output.find("during read(int, void *, size_t): "), std::string::npos) << output;
    EXPECT_NE(output.find("Occurred on read access to " + pty.slavePath + "\n"), std::string::npos) << output;
  }
  EXPECT_FALSE(serial.send("ab", 2));
  output = captured.take();
  EXPECT_EQ(output.rfind("during write(int, void *, size_t): ", 0), 0u) << output;
  EXPECT_NE(output.find("\nOccurred on write access to " + pty.slavePath + " with data:\nab\n"), std::string::npos)
      << output;
}

TEST(Serial, ReconnectionCyclesThroughTheDevices) {
  ManualClock clock(100.0);
  PtyPair a, b;
  const std::string missing = "/nonexistent/ttyACM7";
  Serial serial;
  ASSERT_TRUE(serial.open(9600, a.slavePath, false, false));
  // The cycle is A, the missing device, B, then A again.
  serial.setAutoReconnect(true, 2.0, {missing, b.slavePath});
  char buffer[8];

  clock.advanceSecs(1.9);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
  // Sending does not count as activity: the silence runs on, and 1.9 + 0.2 = 2.1 s passes the
  // period despite this byte.
  ASSERT_TRUE(serial.send("a", 1));
  EXPECT_EQ(a.read(1), "a");

  // Two silent seconds: the pass begins after A (missing, then B) and B opens, though A still works.
  clock.advanceSecs(0.2);
  DiagnosticsCapture captured;
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
  EXPECT_EQ(occurrences(captured.take(), "Opening device"), 1u);
  b.write("B");
  EXPECT_EQ(receive(serial, 1), "B");
  ASSERT_TRUE(serial.send("b", 1));
  EXPECT_EQ(b.read(1), "b");

  // Data keeps the port; the next pass wraps from B (the last) to A.
  clock.advanceSecs(1.5);
  b.write("more");
  EXPECT_EQ(receive(serial, 4), "more");
  // Counted from the data, not from the opening of B: 1.9 s is too short although 3.4 s have gone
  // by since then; 0.2 s more completes the period.
  clock.advanceSecs(1.9);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
  clock.advanceSecs(0.2);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), 0);
  ASSERT_TRUE(serial.send("x", 1));
  EXPECT_EQ(a.read(1), "x");
  EXPECT_EQ(b.read(1, 0.05), "");
}

TEST(Serial, ReconnectionWithoutAnyDeviceRetriesOncePerPeriod) {
  ManualClock clock(50.0);
  Serial serial;
  char buffer[8];
  DiagnosticsCapture captured;
  EXPECT_FALSE(serial.open(9600, "/nonexistent/ttyS70", false, false));
  serial.setAutoReconnect(true, 2.0, {"/nonexistent/ttyS71"});
  // Seconds from the start: 0 is too early, 2.1 makes the first pass, 3.1 is 1.0 after it and does
  // nothing, 4.2 is 2.1 after it and makes the second. That gives 1 + 2 + 2 = 5 failed opens.
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  clock.advanceSecs(2.1);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  clock.advanceSecs(1.0);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  clock.advanceSecs(1.1);
  EXPECT_EQ(serial.recv(buffer, sizeof(buffer)), -1);
  // The failed open, then two passes over both devices.
  EXPECT_EQ(occurrences(captured.take(), "Opening device"), 5u);

  Serial off;
  off.setAutoReconnect(true, 2.0, {});  // no device: stays off
  clock.advanceSecs(5.0);
  EXPECT_EQ(off.recv(buffer, sizeof(buffer)), -1);
}

TEST(Serial, PortSearchMatchesNamesAnywhere) {
  TempDir dir;
  // Empty plain files will do, since the search goes by name: ttyS, ttyUSB or ttyACM anywhere in
  // it, case included, so ttys0 stays out and ttyACM needs no number.
  for (const char* name : {"ttyS0", "ttyUSB0", "ttyACM0", "myttyUSBlink", "tty1", "console", "ttys0", "ttyACM"})
    dir.write(name, "");
  std::list<std::string> found = findSerialPorts(dir.path() + "/");
  found.sort();
  const std::string prefix = dir.path() + "/";
  EXPECT_EQ(found, (std::list<std::string>{prefix + "myttyUSBlink", prefix + "ttyACM", prefix + "ttyACM0",
                                           prefix + "ttyS0", prefix + "ttyUSB0"}));
  EXPECT_EQ(findSerialPorts(dir.path()).size(), 5u);
  EXPECT_TRUE(findSerialPorts(dir.file("missing")).empty());
  // The list may be empty on a machine without ports; the loop then checks nothing.
  for (const std::string& path : findSerialPorts()) EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path;
}
