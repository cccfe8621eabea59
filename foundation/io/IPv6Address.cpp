/*
 * Wraps a sockaddr_in6 whose port stays in network byte order and is converted only in getPort and
 * setPort.
 */
#include "IPv6Address.h"

#include "SocketSupport.h"

#include <arpa/inet.h>
#include <cstring>

IPv6Address::IPv6Address() {
  memset(&address, 0, sizeof(address));
  address.sin6_family = AF_INET6;
}

IPv6Address::IPv6Address(const std::string& text, unsigned short port) : IPv6Address() {
  textToAddress(AF_INET6, text, &address.sin6_addr);
  setPort(port);
}

std::string IPv6Address::getAddressAsString() const { return addressToText(AF_INET6, &address.sin6_addr, "::"); }

unsigned short IPv6Address::getPort() const { return ntohs(address.sin6_port); }

void IPv6Address::setPort(unsigned short port) { address.sin6_port = htons(port); }

IIPAddress* IPv6Address::createNewCopy() const { return new IPv6Address(*this); }

// The address bytes compare alike on every machine, so ::1 sorts before ::2. The port word does
// not: on a little-endian machine port 256 (0x0001 as stored) sorts before port 1 (0x0100).
bool IPv6Address::operator<(const IPv6Address& other) const {
  const int order = memcmp(&address.sin6_addr, &other.address.sin6_addr, sizeof(in6_addr));
  if (order != 0) return order < 0;
  return address.sin6_port < other.address.sin6_port;
}
