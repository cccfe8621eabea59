#ifndef VANTREL_SENDERCHECKEDUDPSOCKET_H
#define VANTREL_SENDERCHECKEDUDPSOCKET_H

#include "ICommunicationEndpoint.h"
#include "IPv4UDPSocket.h"
#include "IPv6UDPSocket.h"
#include "PeerAddressFilter.h"
#include "RefusedInputReport.h"

#include <memory>
#include <vector>

// A UDP receiver bound to a port on every local address (shared only when asked), which hands on only
// the datagrams of the accepted sender; others are dropped and counted in the log. The
// dual-stack socket takes IPv4 and IPv6 senders, the IPv4 one IPv4 senders only.
class SenderCheckedUDPSocket : public ICommunicationEndpoint {
 public:
  enum Family { DUAL_STACK, IPV4_ONLY };

  // sharePort: other sockets may bind the same port (port reuse).
  SenderCheckedUDPSocket(unsigned short port, const PeerAddressFilter& sender, Family family = DUAL_STACK,
                         bool sharePort = true);

  // One accepted datagram (cut to size), or 0 when none is waiting.
  int recv(char* buffer, unsigned int size) override;
  bool send(const char* data, unsigned int length) override;
  bool isBound() const { return bound; }
  // The socket's handle, readable while datagrams wait.
  int getSocketHandle() const;
  // Adds the handle of a bound socket to the handles the main loop sleeps on (ISensor::addInputHandles).
  void addHandleTo(std::vector<int>& handles) const;
  bool setReceiveBufferSize(unsigned int bytes);
  // Room in the receive buffer for the bytes, so that what a peer sends waits through a slow frame
  // instead of being dropped by the kernel; false, reported, when the kernel grants less (its limit
  // net.core.rmem_max is lower).
  bool reserveReceiveBuffer(unsigned int bytes);
  // The buffer one second of a peer takes: perSecond datagrams of up to datagramBytes each, with
  // what the kernel keeps beside each one.
  static unsigned int oneSecondOf(unsigned int datagramBytes, unsigned int perSecond);

 private:
  template <typename Socket>
  int receiveAccepted(Socket& socket, char* buffer, unsigned int size);

  std::unique_ptr<IPv6UDPSocket> v6;
  std::unique_ptr<IPv4UDPSocket> v4;
  PeerAddressFilter sender;
  RefusedInputReport refused;
  bool bound;
};

#endif
