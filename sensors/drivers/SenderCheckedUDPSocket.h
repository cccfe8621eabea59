#ifndef VANTREL_SENDERCHECKEDUDPSOCKET_H
#define VANTREL_SENDERCHECKEDUDPSOCKET_H

#include "ICommunicationEndpoint.h"
#include "IPv6UDPSocket.h"
#include "PeerAddressFilter.h"

// A dual-stack UDP receiver bound to a port with address and port reuse, which hands on only the
// datagrams of the accepted sender; others are dropped (the first one is reported).
class SenderCheckedUDPSocket : public ICommunicationEndpoint {
 public:
  SenderCheckedUDPSocket(unsigned short port, const PeerAddressFilter& sender);

  // One accepted datagram (cut to size), or 0 when none is waiting.
  int recv(char* buffer, unsigned int size) override;
  bool send(const char* data, unsigned int length) override { return socket.send(data, length); }
  bool isBound() const { return bound; }

 private:
  IPv6UDPSocket socket;
  PeerAddressFilter sender;
  bool bound;
  bool refusalReported = false;
};

#endif
