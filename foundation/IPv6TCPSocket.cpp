/*
 * Opens IPv6 stream sockets that serve IPv4 peers too, and can rebuild them on a new handle. Only
 * a successful listen or connect changes the recorded role, each cancelling the other with -1. The
 * new handle is bound first and then resumes the role from these fields.
 */
#include "IPv6TCPSocket.h"

#include "SocketSupport.h"

#include <sys/socket.h>

IPv6TCPSocket::IPv6TCPSocket() : IPv6TCPSocket(socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP)) {}

IPv6TCPSocket::IPv6TCPSocket(int connectedHandle) : connectTimeout(-1), backlog(-1) {
  handle = connectedHandle;
  // An IPv4 peer then appears with an IPv4-mapped IPv6 address.
  setIPv4ReceptionEnabled(true);
}

bool IPv6TCPSocket::listen(int wantedBacklog) {
  if (::listen(handle, wantedBacklog) != 0) return false;
  backlog = wantedBacklog;
  connectTimeout = -1;
  return true;
}

IPv6TCPSocket* IPv6TCPSocket::accept(unsigned int timeoutMs, IPv6Address* from) {
  sockaddr* address = from ? reinterpret_cast<sockaddr*>(&from->getInternalRepresentation()) : nullptr;
  // The IPv6 structure is larger than a plain sockaddr, so its own size has to be passed.
  const int accepted = acceptWithTimeout(handle, timeoutMs, address, sizeof(sockaddr_in6));
  return accepted < 0 ? nullptr : new IPv6TCPSocket(accepted);
}

bool IPv6TCPSocket::connect(const IPv6Address& to, unsigned int timeoutMs) {
  const sockaddr* address = reinterpret_cast<const sockaddr*>(&to.getInternalRepresentation());
  if (connectWithTimeout(handle, timeoutMs, address, sizeof(sockaddr_in6)) != 0) return false;
  connectTimeout = static_cast<int>(timeoutMs);
  peer = to;
  backlog = -1;
  return true;
}

bool IPv6TCPSocket::restore() {
  closeHandle();
  handle = socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP);
  // Bound before it connects or listens, so that a listener keeps its port.
  if (!IPv6Socket::restore()) return false;
  const sockaddr* address = reinterpret_cast<const sockaddr*>(&peer.getInternalRepresentation());
  return resumeStreamRole(handle, address, sizeof(sockaddr_in6), connectTimeout, backlog);
}
