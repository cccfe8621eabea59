/*
 * Exchanges IPv6 datagrams: send goes to the stored target, recv notes the sender. A call to bind
 * or send sets active, even if it then fails, and recv returns 0 until that has happened. The new
 * handle that restore opens through init leaves active and the target as they were.
 */
#include "IPv6UDPSocket.h"

#include "SocketSupport.h"

#include <arpa/inet.h>
#include <cerrno>

namespace {

constexpr int MULTICAST_HOPS = 63;

}  // namespace

IPv6UDPSocket::IPv6UDPSocket() : IPv6UDPSocket(-1) {}

IPv6UDPSocket::IPv6UDPSocket(int existingHandle) : active(false) {
  init(existingHandle);
  // Follows init, because the option needs an open handle.
  setIPv4ReceptionEnabled(true);
}

void IPv6UDPSocket::init(int existingHandle) {
  handle = existingHandle == -1 ? socket(AF_INET6, SOCK_DGRAM, IPPROTO_UDP) : existingHandle;
  // With the default of 1 hop, multicast packets would not leave the local link.
  setSocketOption(handle, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, MULTICAST_HOPS);
  setBlockingReceiveTimeout(0);
}

bool IPv6UDPSocket::bind(int port, bool reuse) {
  active = true;
  return IPv6Socket::bind(port, reuse);
}

bool IPv6UDPSocket::send(const char* data, unsigned int length) {
  active = true;
  return sendDatagram(data, length, reinterpret_cast<const sockaddr*>(&target.getInternalRepresentation()),
                      sizeof(sockaddr_in6));
}

int IPv6UDPSocket::recv(char* buffer, unsigned int size, bool blocking) {
  if (!active) return 0;
  return receiveDatagram(buffer, size, blocking, &lastDatagramAddress.getInternalRepresentation(),
                         sizeof(sockaddr_in6), 1, QUIET_AGAIN | QUIET_RESET | QUIET_UNREACHABLE);
}

bool IPv6UDPSocket::restore() {
  closeHandle();
  init(-1);
  return IPv6Socket::restore();
}

void IPv6UDPSocket::setUDPTarget(const IPv6Address& address) {
  target.setInternalRepresentation(address.getInternalRepresentation());
}

void IPv6UDPSocket::joinLinkLocalMulticastGroup(unsigned int interfaceIndex) {
  ipv6_mreq request;
  inet_pton(AF_INET6, "ff02::1", &request.ipv6mr_multiaddr);
  // Each interface has its own link-local scope, so the group is joined per interface.
  request.ipv6mr_interface = interfaceIndex;
  if (setsockopt(handle, IPPROTO_IPV6, IPV6_ADD_MEMBERSHIP, &request, sizeof(request)) == 0) return;
  // ENODEV: no such interface (any more), which the callers expect while interfaces come and go.
  if (errno != ENODEV) handleErrorMessage(nullptr);
}
