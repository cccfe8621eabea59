#ifndef VANTREL_TEST_LOOPBACKHELPERS_H
#define VANTREL_TEST_LOOPBACKHELPERS_H

// Small helpers for socket tests on the loopback interface.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace loopback {

// How long a blocking receive of the socket tests waits before it gives up.
constexpr unsigned int TWO_SECONDS_US = 2000000;

// The local port the handle is bound to.
inline unsigned short localPort(int handle) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// A port that was free a moment ago (bound and released again).
inline unsigned short freePort(int type) {
  const int handle = socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  const unsigned short port = localPort(handle);
  close(handle);
  return port;
}

inline int intOption(int handle, int name) {
  int value = 0;
  socklen_t length = sizeof(value);
  getsockopt(handle, SOL_SOCKET, name, &value, &length);
  return value;
}

inline bool isBlocking(int handle) { return (fcntl(handle, F_GETFL, 0) & O_NONBLOCK) == 0; }

// Lowers the limit of open handles for its lifetime, so that no handle numbered at or above the
// given one can be opened.
class HandleLimit {
 public:
  explicit HandleLimit(int firstRefused) {
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(firstRefused);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~HandleLimit() { setrlimit(RLIMIT_NOFILE, &saved); }
  HandleLimit(const HandleLimit&) = delete;
  HandleLimit& operator=(const HandleLimit&) = delete;

 private:
  rlimit saved{};
};

class Stopwatch {
 public:
  Stopwatch() : start(std::chrono::steady_clock::now()) {}
  double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

 private:
  std::chrono::steady_clock::time_point start;
};

}  // namespace loopback

#endif
