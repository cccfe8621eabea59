/*
 * Turns host names into address objects and those into ready sockets, and finds where IPv4
 * broadcasts can be sent. createSocketForHostName runs the whole chain: it resolves the name,
 * connects over TCP to the addresses in turn or aims a UDP socket at the first, and frees the
 * addresses. Failure travels as an empty list or a null socket.
 */
#include "SimpleSockets.h"

#include "SocketSupport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>

namespace {

template <class TCPSocket, class Address>
ISocket* connectTo(const IIPAddress& address, unsigned int timeoutMs) {
  // An address object of the other family gives null here, so its structure is never read as the
  // wrong type.
  const Address* typed = dynamic_cast<const Address*>(&address);
  if (!typed) return nullptr;
  TCPSocket* socket = new TCPSocket();
  if (socket->connect(*typed, timeoutMs)) return socket;
  delete socket;
  return nullptr;
}

template <class UDPSocket, class Address>
ISocket* aimedUDPSocket(const IIPAddress& address) {
  const Address* typed = dynamic_cast<const Address*>(&address);
  if (!typed) return nullptr;
  UDPSocket* socket = new UDPSocket();
  socket->setUDPTarget(*typed);
  return socket;
}

bool isIPv4(const sockaddr* address) { return address && address->sa_family == AF_INET; }

}  // namespace

std::list<IIPAddress*> queryIPAddressesForHostName(std::string host, unsigned short port) {
  std::list<IIPAddress*> found;
  addrinfo* results = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, nullptr, &results) != 0) return found;
  // Without hints the resolver may list an address once for each socket type, so one address can
  // appear here several times.
  for (const addrinfo* entry = results; entry; entry = entry->ai_next) {
    const bool v4 = entry->ai_family == AF_INET;
    const void* raw = v4 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr)
                         : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr);
    char text[INET6_ADDRSTRLEN];
    if (!inet_ntop(v4 ? AF_INET : AF_INET6, raw, text, sizeof(text))) {
      // Addresses gathered so far are still returned, and the resolver's list is still freed.
      handleErrorMessage(nullptr);
      break;
    }
    found.push_back(v4 ? static_cast<IIPAddress*>(new IPv4Address(text, port)) : new IPv6Address(text, port));
  }
  freeaddrinfo(results);
  return found;
}

ISocket* connectSocketForAddressList(const std::list<IIPAddress*>& addresses, unsigned int timeoutMs) {
  for (const IIPAddress* address : addresses) {
    // Each attempt gets the full time-out: three silent addresses at 2000 ms can hold the caller
    // for about 6 seconds.
    ISocket* socket = address->getIPVersion() == 1 ? connectTo<IPv6TCPSocket, IPv6Address>(*address, timeoutMs)
                                                   : connectTo<IPv4TCPSocket, IPv4Address>(*address, timeoutMs);
    if (socket) return socket;
  }
  return nullptr;
}

ISocket* createSocketForHostName(bool tcp, std::string host, unsigned short port, unsigned int timeoutMs) {
  std::list<IIPAddress*> addresses = queryIPAddressesForHostName(host, port);
  ISocket* socket = nullptr;
  if (tcp) {
    socket = connectSocketForAddressList(addresses, timeoutMs);
  } else if (!addresses.empty()) {
    const IIPAddress& first = *addresses.front();
    socket = first.getIPVersion() != 0 ? aimedUDPSocket<IPv6UDPSocket, IPv6Address>(first)
                                       : aimedUDPSocket<IPv4UDPSocket, IPv4Address>(first);
  }
  for (IIPAddress* address : addresses) delete address;
  return socket;
}

std::list<IPv4Address> collectIPv4BroadcastAddresses(const ifaddrs* interfaces, unsigned short port) {
  std::list<IPv4Address> found;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // Without IFF_BROADCAST the broadcast field may hold a point-to-point peer's address instead.
    // Either pointer may be null, which isIPv4 turns down.
    if (!(entry->ifa_flags & IFF_BROADCAST) || !isIPv4(entry->ifa_addr) || !isIPv4(entry->ifa_broadaddr)) continue;
    IPv4Address broadcast;
    broadcast.setInternalRepresentation(*reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr));
    // The interface's structure has a port field of its own, so the caller's port goes in after
    // it.
    broadcast.setPort(port);
    found.push_back(broadcast);
  }
  if (found.empty()) found.push_back(IPv4Address("255.255.255.255", port));
  return found;
}

std::list<IPv4Address> queryIPv4BroadcastAdresses(unsigned short port) {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return collectIPv4BroadcastAddresses(nullptr, port);
  std::list<IPv4Address> found = collectIPv4BroadcastAddresses(interfaces, port);
  freeifaddrs(interfaces);
  return found;
}
