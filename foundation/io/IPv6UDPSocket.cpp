/*
 * Prepares IPv6 datagram handles and joins the all-nodes multicast group. DatagramSocket's restore
 * calls init(-1) too, so options that a new handle needs are set there.
 */
#include "IPv6UDPSocket.h"

#include "SocketSupport.h"

#include <arpa/inet.h>
#include <cerrno>

namespace {

constexpr int MULTICAST_HOPS = 63;

}  // namespace

IPv6UDPSocket::IPv6UDPSocket() : IPv6UDPSocket(-1) {}

IPv6UDPSocket::IPv6UDPSocket(int existingHandle) {
  init(existingHandle);
  // This can stay outside init, since the flag outlives the handle and IPv6Socket::restore applies
  // it again.
  setIPv4ReceptionEnabled(true);
}

void IPv6UDPSocket::init(int existingHandle) {
  handle = existingHandle == -1 ? socket(AF_INET6, SOCK_DGRAM, IPPROTO_UDP) : existingHandle;
  setSocketOption(handle, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, MULTICAST_HOPS);
  setBlockingReceiveTimeout(0);
}

void IPv6UDPSocket::joinLinkLocalMulticastGroup(unsigned int interfaceIndex) {
  ipv6_mreq request;
  inet_pton(AF_INET6, "ff02::1", &request.ipv6mr_multiaddr);
  // The group address is the same on every link, so the index selects the link.
  request.ipv6mr_interface = interfaceIndex;
  if (setsockopt(handle, IPPROTO_IPV6, IPV6_ADD_MEMBERSHIP, &request, sizeof(request)) == 0) return;
  // ENODEV: no such interface (any more), which the callers expect while interfaces come and go.
  if (errno != ENODEV) handleErrorMessage(nullptr);
}
