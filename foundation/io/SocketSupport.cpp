/*
 * Gives the socket classes their error reports, address conversions and waits with a time-out.
 * Connecting and accepting both wait in poll through waitForHandle; a connection is started in
 * non-blocking mode and its outcome read from the socket afterwards. These two only return their
 * failures, while the conversions and setSocketOption report theirs through one filter shared by
 * the whole process.
 */
#include "SocketSupport.h"
#include "ErrorBurstFilter.h"
#include "StreamSocket.h"
#include "diagnostics.h"
#include "timing.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>

namespace {

// A failing call in a polling loop fails again every pass: one report per burst is enough.
constexpr double ERROR_BURST_GAP_SECONDS = 1.0;

// poll rather than select: select cannot take handles above FD_SETSIZE and would write past its set.
int waitForHandle(int handle, short events, unsigned int timeoutMs) {
  pollfd entry{handle, events, 0};
  // poll takes a signed int and waits without end on a negative one, which 3000000000 would
  // become, so larger values are cut to INT_MAX.
  const int ms = timeoutMs > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(timeoutMs);
  int ready;
  do {
    ready = poll(&entry, 1, ms);
  } while (ready < 0 && errno == EINTR);
  // Time-out and failure both give 0. Error events such as POLLERR come back even when not asked
  // for.
  return ready > 0 ? entry.revents : 0;
}

bool setBlocking(int handle, bool blocking) {
  const int flags = fcntl(handle, F_GETFL, 0);
  if (flags < 0) return false;
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(handle, F_SETFL, wanted) >= 0;
}

}  // namespace

void handleErrorMessage(const char* text) {
  static ErrorBurstFilter filter(ERROR_BURST_GAP_SECONDS);
  const int error = errno;
  const std::string message = text ? text : errorText(error);
  // The errno is part of the key, so one text with two error numbers counts as two errors.
  const ErrorBurstFilter::Verdict verdict = filter.pass(message + " (errno " + std::to_string(error) + ")", getSecs());
  if (verdict.show) {
    std::string report;
    if (verdict.heldBack > 0)
      report = "socket error repeated " + std::to_string(verdict.heldBack) + " more times: " + verdict.heldBackError +
               "\n";
    // One text, so that the lines of one report stay together when threads report at once.
    diagText(report + "errno: " + std::to_string(error) + "\nsocket error: " + message + "\n");
  }
  // Reporting may itself change errno; callers still find the value of the failed call.
  errno = error;
}

void textToAddress(int family, const std::string& text, void* destination) {
  unsigned char parsed[sizeof(in6_addr)];
  if (inet_pton(family, text.c_str(), parsed) != 1) {
    handleErrorMessage("Invalid IP address");
    return;
  }
  memcpy(destination, parsed, family == AF_INET ? sizeof(in_addr) : sizeof(in6_addr));
}

std::string addressToText(int family, const void* source, const char* fallback) {
  char text[INET6_ADDRSTRLEN];
  if (!inet_ntop(family, source, text, sizeof(text))) {
    handleErrorMessage(nullptr);
    return fallback;
  }
  return text;
}

bool setSocketOption(int handle, int level, int name, int value, int silentErrno) {
  if (setsockopt(handle, level, name, &value, sizeof(value)) == 0) return true;
  // A failed call does not leave errno at 0, so the default silentErrno of 0 silences nothing.
  if (errno != silentErrno) handleErrorMessage(nullptr);
  return false;
}

int connectWithTimeout(int handle, unsigned int timeoutMs, const sockaddr* address, socklen_t length) {
  if (!setBlocking(handle, false)) return -1;
  if (connect(handle, address, length) != 0 && errno != EINPROGRESS) {
    // Unlike a timed-out attempt the socket may be used again, so it gets its blocking mode back.
    setBlocking(handle, true);
    return -1;
  }
  int pending = -1;
  // Any event counts, since a refused connection also wakes poll; SO_ERROR then tells success (0)
  // from an error number. On a time-out pending stays -1.
  if (waitForHandle(handle, POLLOUT, timeoutMs) != 0) {
    socklen_t size = sizeof(pending);
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &pending, &size) != 0) pending = -1;
  }
  if (!setBlocking(handle, true)) return -1;
  return pending;
}

int acceptWithTimeout(int listener, unsigned int timeoutMs, sockaddr* peer, socklen_t length) {
  if ((waitForHandle(listener, POLLIN, timeoutMs) & POLLIN) == 0) return -1;
  socklen_t size = length;
  return accept(listener, peer, peer ? &size : nullptr);
}

bool resumeStreamRole(int handle, const sockaddr* peer, socklen_t peerLength, int connectTimeoutMs, int backlog) {
  if (connectTimeoutMs >= 0)
    return connectWithTimeout(handle, static_cast<unsigned int>(connectTimeoutMs), peer, peerLength) == 0;
  // With both values at -1 there is no role to resume, and the open handle is enough.
  if (backlog >= 0) return listen(handle, backlog) == 0;
  return true;
}
