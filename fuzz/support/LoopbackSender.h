#ifndef VANTREL_LOOPBACKSENDER_H
#define VANTREL_LOOPBACKSENDER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>

// A peer on 127.0.0.1 that sends datagrams to a sensor's port on the loopback interface, so that a
// sensor is driven through its own receive loop. The fuzz stage runs every target in a network
// namespace of its own, where nothing but the target takes a port and no datagram leaves.
class LoopbackSender {
 public:
  LoopbackSender() : handle(socket(AF_INET, SOCK_DGRAM, 0)) {
    const sockaddr_in local = at(0);
    bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  }
  ~LoopbackSender() { close(handle); }
  LoopbackSender(const LoopbackSender&) = delete;
  LoopbackSender& operator=(const LoopbackSender&) = delete;

  // A UDP port of 127.0.0.1 that was free a moment ago.
  static unsigned short freePort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in local = at(0);
    bind(probe, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(probe, reinterpret_cast<sockaddr*>(&bound), &length);
    close(probe);
    return ntohs(bound.sin_port);
  }

  void send(unsigned short port, const unsigned char* data, size_t size) const {
    const sockaddr_in target = at(port);
    sendto(handle, data, size, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  }

 private:
  static sockaddr_in at(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  int handle;
};

#endif
