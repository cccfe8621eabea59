#ifndef VANTREL_DATAGRAMSOCKET_H
#define VANTREL_DATAGRAMSOCKET_H

#include "ISocket.h"

#include <sys/socket.h>

// The UDP part shared by IPv4UDPSocket and IPv6UDPSocket (Self, which supplies init()). The socket
// becomes active on its first bind or send; until then a receive returns 0 at once, so that even a
// blocking receive on a socket that can get nothing never waits.
// QUIET: the errno values a receive turns into 0 silently. MIN_RECORD: the smallest datagram whose
// sender becomes the last datagram address.
template <class Self, class Base, class Address, int QUIET, int MIN_RECORD>
class DatagramSocket : public Base {
 public:
  using ISocket::recv;

  // One datagram to the UDP target; afterwards replies to the ephemeral port can be received.
  bool send(const char* data, unsigned int length) override {
    active = true;
    return this->sendDatagram(data, length, reinterpret_cast<const sockaddr*>(&target.getInternalRepresentation()),
                              sizeof(target.getInternalRepresentation()));
  }

  int recv(char* buffer, unsigned int size, bool blocking) override {
    if (!active) return 0;
    return this->receiveDatagram(buffer, size, blocking, &lastDatagramAddress.getInternalRepresentation(),
                                 sizeof(lastDatagramAddress.getInternalRepresentation()), MIN_RECORD, QUIET);
  }

  bool bind(int port, bool reusePort) override {
    active = true;
    return Base::bind(port, reusePort);
  }

  // A new handle with the socket's options (false when none can be opened); active flag and addresses stay.
  bool restore() override {
    this->closeHandle();
    static_cast<Self*>(this)->init(-1);
    return this->handle >= 0 && Base::restore();
  }

  void setUDPTarget(const Address& address) { target.setInternalRepresentation(address.getInternalRepresentation()); }
  const Address& getUDPTarget() const { return target; }
  const Address& getLastDatagramAddress() const { return lastDatagramAddress; }

 protected:
  DatagramSocket() : active(false) {}

 private:
  bool active;
  Address target;
  Address lastDatagramAddress;
};

#endif
