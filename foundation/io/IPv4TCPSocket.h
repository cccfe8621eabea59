#ifndef VANTREL_IPV4TCPSOCKET_H
#define VANTREL_IPV4TCPSOCKET_H

#include "IPv4Address.h"
#include "IPv4Socket.h"
#include "StreamSocket.h"

class IPv4TCPSocket : public StreamSocket<IPv4TCPSocket, IPv4Socket, IPv4Address, AF_INET> {
 public:
  IPv4TCPSocket();
  // Adopts an already connected handle (as accept() does).
  explicit IPv4TCPSocket(int connectedHandle);
};

#endif
