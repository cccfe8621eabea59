#ifndef VANTREL_IPV4TCPSOCKET_H
#define VANTREL_IPV4TCPSOCKET_H

#include "IPv4Address.h"
#include "IPv4Socket.h"

// A client connection or a listener, never both; restore() re-creates that role.
class IPv4TCPSocket : public IPv4Socket {
 public:
  IPv4TCPSocket();
  // Adopts an already connected handle (as accept() does).
  explicit IPv4TCPSocket(int connectedHandle);

  bool restore() override;
  bool listen(int backlog);
  // A new socket for the next connection within the time-out, else null. The peer's address is
  // written when peer is not null.
  IPv4TCPSocket* accept(unsigned int timeoutMs, IPv4Address* peer);
  bool connect(const IPv4Address& peer, unsigned int timeoutMs);

 private:
  int connectTimeout;
  IPv4Address peer;
  int backlog;
};

#endif
