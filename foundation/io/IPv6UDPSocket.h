#ifndef VANTREL_IPV6UDPSOCKET_H
#define VANTREL_IPV6UDPSOCKET_H

#include "DatagramSocket.h"
#include "IPv6Address.h"
#include "IPv6Socket.h"

// Takes IPv4 traffic too; its senders then appear as IPv4-mapped IPv6 addresses. Empty datagrams
// leave the last datagram address as it was.
class IPv6UDPSocket
    : public DatagramSocket<IPv6UDPSocket, IPv6Socket, IPv6Address,
                            ASocket::QUIET_AGAIN | ASocket::QUIET_RESET | ASocket::QUIET_UNREACHABLE, 1> {
 public:
  IPv6UDPSocket();
  // Adopts the handle, or opens a new one for -1.
  explicit IPv6UDPSocket(int handle);

  // Opens a handle for -1 (else adopts the given one), sets multicast hops, removes the receive time-out.
  void init(int handle);
  // Joins the all-nodes group ff02::1 on the interface.
  void joinLinkLocalMulticastGroup(unsigned int interfaceIndex);
};

#endif
