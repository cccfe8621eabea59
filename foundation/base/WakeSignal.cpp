#include "WakeSignal.h"

#include "diagnostics.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

WakeSignal::WakeSignal() : file(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (file < 0) diagErrno("WakeSignal: eventfd");
}

WakeSignal::~WakeSignal() {
  if (file >= 0) close(file);
}

void WakeSignal::signal() {
  if (file < 0) return;
  const uint64_t one = 1;
  // EAGAIN: the count is full, so the handle is readable anyway.
  while (write(file, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void WakeSignal::clear() {
  if (file < 0) return;
  uint64_t count = 0;
  while (read(file, &count, sizeof count) < 0 && errno == EINTR) {
  }
}
