#ifndef VANTREL_TEST_LOOPBACKPEER_H
#define VANTREL_TEST_LOOPBACKPEER_H

// The other end of a sensor's socket on the loopback interface: UDP senders bound to any loopback
// address, TCP clients, and UDP receivers for what a sensor or forwarder sends.

#include "foundation/LoopbackHelpers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using Bytes = std::vector<unsigned char>;

// A loopback socket bound to the address (any port).
class LoopbackPeer {
 public:
  LoopbackPeer(int type, const char* address = "127.0.0.1") : handle(socket(AF_INET, type, 0)) {
    sockaddr_in local = at(address, 0);
    bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  ~LoopbackPeer() { close(handle); }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  static sockaddr_in at(const char* address, unsigned short port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address, &a.sin_addr);
    return a;
  }
  void sendTo(unsigned short port, const Bytes& bytes) const {
    const sockaddr_in target = at("127.0.0.1", port);
    sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  }
  bool connectTo(unsigned short port) const {
    const sockaddr_in target = at("127.0.0.1", port);
    return connect(handle, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
  }
  void write(const Bytes& bytes) const { send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What arrives within the time (one datagram, or the stream's bytes so far).
  Bytes receive(int waitMs = 500) const {
    pollfd p{handle, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return {};
    Bytes bytes(70000);
    const ssize_t n = recv(handle, bytes.data(), bytes.size(), MSG_DONTWAIT);
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
  }
  // Whether the peer closed the connection (waits up to the time).
  bool closedByPeer(int waitMs = 500) const {
    pollfd p{handle, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char byte;
    return recv(handle, &byte, 1, MSG_DONTWAIT) == 0;
  }
  unsigned short port() const { return loopback::localPort(handle); }

 private:
  int handle;
};

#endif
