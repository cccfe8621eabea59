#include "XvfbDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t xvfbPid = -1;

void stopXvfb() {
  if (xvfbPid <= 0) return;
  kill(xvfbPid, SIGTERM);
  waitpid(xvfbPid, nullptr, 0);
  xvfbPid = -1;
}

// Xvfb writes the display number it chose to the -displayfd pipe once it accepts connections.
std::string readDisplayNumber(int fd) {
  std::string number;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

bool startXvfb() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // Large enough for the window sizes the tests draw at: 1728 x 972 and 720 x 1280 among them.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1280x24", "-nolisten", "tcp",
           "+extension", "GLX", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const std::string number = readDisplayNumber(fds[0]);
  close(fds[0]);
  xvfbPid = pid;
  atexit(stopXvfb);
  if (number.empty()) {
    stopXvfb();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace

bool ensureXDisplay() {
  static const bool ok = [] {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    return startXvfb();
  }();
  return ok;
}
