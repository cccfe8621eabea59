/*
 * Sends IPv4 datagrams to one stored target and notes the sender of those it receives. Binding or
 * sending marks the socket active, which lets recv go ahead; restore replaces the handle but keeps
 * this mark and the target.
 */
#include "IPv4UDPSocket.h"

#include "SocketSupport.h"

#include <arpa/inet.h>

IPv4UDPSocket::IPv4UDPSocket() : IPv4UDPSocket(-1) {}

IPv4UDPSocket::IPv4UDPSocket(int existingHandle) : active(false) { init(existingHandle); }

void IPv4UDPSocket::init(int existingHandle) {
  handle = existingHandle == -1 ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP) : existingHandle;
  // Without this option the system refuses to send to a broadcast address.
  setSocketOption(handle, SOL_SOCKET, SO_BROADCAST, 1);
  setBlockingReceiveTimeout(0);
}

bool IPv4UDPSocket::bind(int port, bool reuse) {
  active = true;
  return IPv4Socket::bind(port, reuse);
}

bool IPv4UDPSocket::send(const char* data, unsigned int length) {
  active = true;
  return sendDatagram(data, length, reinterpret_cast<const sockaddr*>(&target.getInternalRepresentation()),
                      sizeof(sockaddr_in));
}

int IPv4UDPSocket::recv(char* buffer, unsigned int size, bool blocking) {
  // A socket opened here has no local port until then, so a blocking call would wait for nothing.
  if (!active) return 0;
  return receiveDatagram(buffer, size, blocking, &lastDatagramAddress.getInternalRepresentation(), sizeof(sockaddr_in),
                         0, QUIET_AGAIN | QUIET_UNREACHABLE);
}

bool IPv4UDPSocket::restore() {
  closeHandle();
  // Options belong to the handle, so the new one needs them set again.
  init(-1);
  return IPv4Socket::restore();
}

void IPv4UDPSocket::setUDPTarget(const IPv4Address& address) {
  target.setInternalRepresentation(address.getInternalRepresentation());
}

bool IPv4UDPSocket::joinMulticastGroup(const std::string& group) {
  ip_mreq request;
  request.imr_multiaddr.s_addr = inet_addr(group.c_str());
  // The failure value of inet_addr is also the broadcast address, which is no multicast group, so
  // no valid group is turned away.
  if (request.imr_multiaddr.s_addr == INADDR_NONE) return false;
  request.imr_interface.s_addr = htonl(INADDR_ANY);
  if (setsockopt(handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) == 0) return true;
  handleErrorMessage(nullptr);
  return false;
}
