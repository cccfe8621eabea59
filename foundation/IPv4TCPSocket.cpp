/*
 * Opens IPv4 stream sockets and records their role for restore. A successful listen or connect
 * stores its parameters and sets the other role's field to -1. On restore a new handle is opened,
 * bound through the base class and given the role these fields describe.
 */
#include "IPv4TCPSocket.h"

#include "SocketSupport.h"

#include <sys/socket.h>

IPv4TCPSocket::IPv4TCPSocket() : IPv4TCPSocket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}

// Both fields at -1 mean that the socket has neither connected nor listened itself, as after
// accept.
IPv4TCPSocket::IPv4TCPSocket(int connectedHandle) : connectTimeout(-1), backlog(-1) { handle = connectedHandle; }

bool IPv4TCPSocket::listen(int wantedBacklog) {
  if (::listen(handle, wantedBacklog) != 0) return false;
  backlog = wantedBacklog;
  connectTimeout = -1;
  return true;
}

IPv4TCPSocket* IPv4TCPSocket::accept(unsigned int timeoutMs, IPv4Address* from) {
  sockaddr* address = from ? reinterpret_cast<sockaddr*>(&from->getInternalRepresentation()) : nullptr;
  const int accepted = acceptWithTimeout(handle, timeoutMs, address, sizeof(sockaddr_in));
  return accepted < 0 ? nullptr : new IPv4TCPSocket(accepted);
}

bool IPv4TCPSocket::connect(const IPv4Address& to, unsigned int timeoutMs) {
  const sockaddr* address = reinterpret_cast<const sockaddr*>(&to.getInternalRepresentation());
  // Returning before the fields change keeps the former role on record after a failed attempt.
  if (connectWithTimeout(handle, timeoutMs, address, sizeof(sockaddr_in)) != 0) return false;
  connectTimeout = static_cast<int>(timeoutMs);
  peer = to;
  backlog = -1;
  return true;
}

bool IPv4TCPSocket::restore() {
  closeHandle();
  handle = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // Bound before it connects or listens, so that a listener keeps its port.
  if (!IPv4Socket::restore()) return false;
  const sockaddr* address = reinterpret_cast<const sockaddr*>(&peer.getInternalRepresentation());
  return resumeStreamRole(handle, address, sizeof(sockaddr_in), connectTimeout, backlog);
}
