/*
 * Builds the IPv4 wildcard address for the base class's bindWildcard and leaves restoring to the
 * base class as well.
 */
#include "IPv4Socket.h"

#include <cstring>
#include <netinet/in.h>

bool IPv4Socket::bind(int port, bool reuse) {
  sockaddr_in address;
  memset(&address, 0, sizeof(address));
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  // The address takes the low 16 bits of the port.
  address.sin_port = htons(static_cast<unsigned short>(port));
  return bindWildcard(reinterpret_cast<const sockaddr*>(&address), sizeof(address), port, reuse);
}

bool IPv4Socket::restore() { return restoreBindingAndBuffer(); }
