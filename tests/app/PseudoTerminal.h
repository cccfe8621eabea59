#ifndef VANTREL_TEST_PSEUDOTERMINAL_H
#define VANTREL_TEST_PSEUDOTERMINAL_H

// A pseudo-terminal standing in for a serial device: the program opens the device path, the test
// talks through the controlling side.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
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
