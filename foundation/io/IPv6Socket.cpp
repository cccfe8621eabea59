/*
 * Binds IPv6 sockets to the wildcard address and remembers in ipv4Reception whether IPv4 traffic
 * is wanted, because the option itself is lost with the handle.
 */
#include "IPv6Socket.h"

#include "SocketSupport.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>

IPv6Socket::IPv6Socket() : ipv4Reception(false) {}

bool IPv6Socket::bind(int port, bool reuse) {
  sockaddr_in6 address;
  memset(&address, 0, sizeof(address));
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_any;
  address.sin6_port = htons(static_cast<unsigned short>(port));
  return bindWildcard(reinterpret_cast<const sockaddr*>(&address), sizeof(address), port, reuse);
}

void IPv6Socket::applyIPv4Reception() {
  // EINVAL: the option can no longer change on this handle, which is no fault.
  setSocketOption(handle, IPPROTO_IPV6, IPV6_V6ONLY, ipv4Reception ? 0 : 1, EINVAL);
}

void IPv6Socket::setIPv4ReceptionEnabled(bool enabled) {
  ipv4Reception = enabled;
  applyIPv4Reception();
}

bool IPv6Socket::restore() {
  // This must come before the binding is restored: once a socket is bound, the system refuses to
  // change the option.
  applyIPv4Reception();
  return restoreBindingAndBuffer();
}
