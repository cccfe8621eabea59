#ifndef VANTREL_TEST_LOOPBACKBOX_H
#define VANTREL_TEST_LOOPBACKBOX_H

// A device that listens for one TCP client on the loopback interface, as a Flybox box does on its
// network: the test accepts the sensor's connection, sends the box's sentences and reads what the
// sensor sends back.

#include "BoundedWait.h"
#include "foundation/LoopbackHelpers.h"

#include <poll.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class LoopbackBox {
 public:
  LoopbackBox() : listener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
  }
  ~LoopbackBox() {
    drop();
    close(listener);
  }
  LoopbackBox(const LoopbackBox&) = delete;
  LoopbackBox& operator=(const LoopbackBox&) = delete;

  unsigned short port() const { return loopback::localPort(listener); }
  // Takes the next client that connects within the time.
  bool accept(int waitMs = 3000) {
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    drop();
    client = ::accept(listener, nullptr, nullptr);
    return client >= 0;
  }
  // Whether a client is waiting to be taken.
  bool hasCaller(int waitMs) const {
    pollfd p{listener, POLLIN, 0};
    return poll(&p, 1, waitMs) > 0;
  }
  void send(const std::string& bytes) const { ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What the client sent until it stays quiet for the time.
  std::string receive(int quietMs = 100) const {
    std::string text;
    pollfd p{client, POLLIN, 0};
    char buffer[4096];
    while (poll(&p, 1, quietMs) > 0) {
      const ssize_t n = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }
  // Whether the client closed the connection (waits up to the time).
  bool closedByClient(int waitMs = 1000) const {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char byte;
    return recv(client, &byte, 1, MSG_DONTWAIT) == 0;
  }
  void drop() {
    if (client >= 0) close(client);
    client = -1;
  }

 private:
  int listener;
  int client = -1;
};

// The drivers' tests step a sensor or a connection until a state is there (bounded).
using boundedwait::stepUntil;

#endif
