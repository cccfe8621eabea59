#ifndef VANTREL_IPV6TCPSOCKET_H
#define VANTREL_IPV6TCPSOCKET_H

#include "IPv6Address.h"
#include "IPv6Socket.h"

// A client connection or a listener, never both; restore() re-creates that role.
class IPv6TCPSocket : public IPv6Socket {
 public:
  // Takes IPv4 connections too.
  IPv6TCPSocket();
  // Adopts an already connected handle (as accept() does).
  explicit IPv6TCPSocket(int connectedHandle);

  bool restore() override;
  bool listen(int backlog);
  // A new socket for the next connection within the time-out, else null. The peer's address is
  // written when peer is not null.
  IPv6TCPSocket* accept(unsigned int timeoutMs, IPv6Address* peer);
  bool connect(const IPv6Address& peer, unsigned int timeoutMs);

 private:
  int connectTimeout;
  IPv6Address peer;
  int backlog;
};

#endif
