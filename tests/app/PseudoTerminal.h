#ifndef VANTREL_TEST_PSEUDOTERMINAL_H
#define VANTREL_TEST_PSEUDOTERMINAL_H

// A pseudo-terminal standing in for a serial device: the program opens the device path, the test
// talks through the controlling side.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

class PseudoTerminal {
 public:
  PseudoTerminal() {
    fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return;
    const char* name = ptsname(fd);
    if (name) devicePath = name;
  }
  ~PseudoTerminal() {
    if (fd >= 0) close(fd);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool isOpen() const { return !devicePath.empty(); }
  const std::string& path() const { return devicePath; }

  void write(const std::string& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Bytes written to the device that it has not read yet, once they reached its side (at most the
  // given time): the terminal hands written bytes over on its own schedule, so a test that wants
  // "the device saw these bytes" waits here and then lets the device read. -1 when they never came.
  int waitUntilDeviceHolds(int timeoutMs = 2000) const {
    const int side = open(devicePath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (side < 0) return -1;
    pollfd p{side, POLLIN, 0};
    int held = -1;
    if (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) && ioctl(side, FIONREAD, &held) != 0) held = -1;
    close(side);
    return held;
  }
  // Bytes the device has not read yet.
  int unreadByDevice() const {
    const int side = open(devicePath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (side < 0) return -1;
    int held = -1;
    if (ioctl(side, FIONREAD, &held) != 0) held = -1;
    close(side);
    return held;
  }
  // What the device side has written until it stays silent for the given time.
  std::string readAvailable(int quietMs = 50) const {
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, quietMs) > 0 && (p.revents & POLLIN)) {
      char buffer[256];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }

 private:
  int fd = -1;
  std::string devicePath;
};

#endif
