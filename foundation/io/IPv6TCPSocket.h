#ifndef VANTREL_IPV6TCPSOCKET_H
#define VANTREL_IPV6TCPSOCKET_H

#include "IPv6Address.h"
#include "IPv6Socket.h"
#include "StreamSocket.h"

// Takes IPv4 connections too.
class IPv6TCPSocket : public StreamSocket<IPv6TCPSocket, IPv6Socket, IPv6Address, AF_INET6> {
 public:
  IPv6TCPSocket();
  // Adopts an already connected handle (as accept() does).
  explicit IPv6TCPSocket(int connectedHandle);
};

#endif
