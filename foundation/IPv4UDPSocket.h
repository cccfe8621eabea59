#ifndef VANTREL_IPV4UDPSOCKET_H
#define VANTREL_IPV4UDPSOCKET_H

#include "IPv4Address.h"
#include "IPv4Socket.h"

#include <string>

class IPv4UDPSocket : public IPv4Socket {
 public:
  IPv4UDPSocket();
  // Adopts the handle, or opens a new one for -1.
  explicit IPv4UDPSocket(int handle);

  using ISocket::recv;
  // One datagram to the UDP target; afterwards replies to the ephemeral port can be received.
  bool send(const char* data, unsigned int length) override;
  // One datagram; 0 at once while the socket has neither been bound nor sent anything.
  int recv(char* buffer, unsigned int size, bool blocking) override;
  bool bind(int port, bool reusePort) override;
  bool restore() override;

  // Opens a handle for -1 (else adopts the given one), allows broadcast, removes the receive time-out.
  void init(int handle);
  void setUDPTarget(const IPv4Address& target);
  const IPv4Address& getUDPTarget() const { return target; }
  const IPv4Address& getLastDatagramAddress() const { return lastDatagramAddress; }
  bool joinMulticastGroup(const std::string& group);

 private:
  bool active;
  IPv4Address target;
  IPv4Address lastDatagramAddress;
};

#endif
