#ifndef VANTREL_IPV4UDPSOCKET_H
#define VANTREL_IPV4UDPSOCKET_H

#include "DatagramSocket.h"
#include "IPv4Address.h"
#include "IPv4Socket.h"

#include <string>

// Records the sender of every datagram, empty ones included.
class IPv4UDPSocket : public DatagramSocket<IPv4UDPSocket, IPv4Socket, IPv4Address,
                                            ASocket::QUIET_AGAIN | ASocket::QUIET_UNREACHABLE, 0> {
 public:
  IPv4UDPSocket();
  // Adopts the handle, or opens a new one for -1.
  explicit IPv4UDPSocket(int handle);

  // Opens a handle for -1 (else adopts the given one), allows broadcast, removes the receive time-out.
  void init(int handle);
  bool joinMulticastGroup(const std::string& group);
};

#endif
