#ifndef VANTREL_IPV6UDPSOCKET_H
#define VANTREL_IPV6UDPSOCKET_H

#include "IPv6Address.h"
#include "IPv6Socket.h"

// Takes IPv4 traffic too; its senders then appear as IPv4-mapped IPv6 addresses.
class IPv6UDPSocket : public IPv6Socket {
 public:
  IPv6UDPSocket();
  // Adopts the handle, or opens a new one for -1.
  explicit IPv6UDPSocket(int handle);

  using ISocket::recv;
  bool send(const char* data, unsigned int length) override;
  // One datagram; 0 at once while the socket has neither been bound nor sent anything.
  // Empty datagrams leave the last datagram address as it was.
  int recv(char* buffer, unsigned int size, bool blocking) override;
  bool bind(int port, bool reusePort) override;
  bool restore() override;

  // Opens a handle for -1 (else adopts the given one), sets multicast hops, removes the receive time-out.
  void init(int handle);
  void setUDPTarget(const IPv6Address& target);
  const IPv6Address& getUDPTarget() const { return target; }
  const IPv6Address& getLastDatagramAddress() const { return lastDatagramAddress; }
  // Joins the all-nodes group ff02::1 on the interface.
  void joinLinkLocalMulticastGroup(unsigned int interfaceIndex);

 private:
  bool active;
  IPv6Address target;
  IPv6Address lastDatagramAddress;
};

#endif
