#ifndef VANTREL_TEST_RPCTESTPEERS_H
#define VANTREL_TEST_RPCTESTPEERS_H

// Loopback plumbing for the JSON-RPC tests: a listener on 127.0.0.1, a raw peer that reads and
// writes exact bytes, and bounded pumping of a client's update.

#include "BoundedWait.h"
#include "IRPC.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace rpctest {

inline double elapsedSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls update every millisecond until the condition holds or the seconds have passed.
inline bool pumpUntil(IRPC& rpc, const std::function<bool()>& condition,
                      double seconds = boundedwait::DEADLINE_SECONDS) {
  return boundedwait::stepUntil([&] { rpc.update(); }, condition, seconds);
}

// Calls update every millisecond for the given time.
inline void pumpFor(IRPC& rpc, double seconds) {
  pumpUntil(rpc, [] { return false; }, seconds);
}

// A TCP listener on 127.0.0.1 with a port chosen by the system.
class Listener {
 public:
  Listener() {
    handle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(handle, 4);
    socklen_t length = sizeof(address);
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Listener() { close(handle); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // The next connection's handle, or -1 after the seconds have passed.
  int accept(double seconds = boundedwait::DEADLINE_SECONDS) {
    pollfd p{handle, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) != 1) return -1;
    return ::accept(handle, nullptr, nullptr);
  }

  // A handle connected to this listener.
  int connectClient() const {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    return client;
  }

  unsigned short port = 0;

 private:
  int handle;
};

// The test's own end of a connection, for exact bytes.
class RawPeer {
 public:
  explicit RawPeer(int h) : handle(h) {}
  ~RawPeer() { closeNow(); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool isOpen() const { return handle >= 0; }
  int socketHandle() const { return handle; }
  void send(const std::string& bytes) const { ::send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void closeNow() {
    if (handle >= 0) close(handle);
    handle = -1;
  }

  // Reads until that many bytes have arrived or the seconds have passed.
  std::string read(size_t bytes, double seconds = boundedwait::DEADLINE_SECONDS) const {
    std::string data;
    const auto start = std::chrono::steady_clock::now();
    while (data.size() < bytes && elapsedSince(start) < seconds) appendAvailable(data, bytes - data.size(), 5);
    return data;
  }

  // Whether bytes have arrived that were not read yet.
  bool hasBytes() const {
    pollfd p{handle, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

  // What has arrived so far, without waiting.
  std::string readNow() const {
    std::string data;
    appendAvailable(data, 65536, 0);
    return data;
  }

  // Everything that arrives within the seconds.
  std::string readFor(double seconds) const {
    std::string data;
    const auto start = std::chrono::steady_clock::now();
    while (elapsedSince(start) < seconds) appendAvailable(data, 65536, 5);
    return data;
  }

 private:
  void appendAvailable(std::string& data, size_t most, int waitMs) const {
    pollfd p{handle, POLLIN, 0};
    if (poll(&p, 1, waitMs) != 1) return;
    char buffer[65536];
    const ssize_t n = ::recv(handle, buffer, std::min(most, sizeof(buffer)), 0);
    if (n > 0) data.append(buffer, static_cast<size_t>(n));
  }

  int handle;
};

}  // namespace rpctest

#endif
