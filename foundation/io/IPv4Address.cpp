/*
 * Wraps a sockaddr_in whose port stays in network byte order and is converted only in getPort and
 * setPort.
 */
#include "IPv4Address.h"

#include "SocketSupport.h"

#include <arpa/inet.h>
#include <cstring>

IPv4Address::IPv4Address() {
  memset(&address, 0, sizeof(address));
  address.sin_family = AF_INET;
}

// The default constructor runs first, so an unreadable text still leaves a valid family and zeroed
// fields.
IPv4Address::IPv4Address(const std::string& text, unsigned short port) : IPv4Address() {
  textToAddress(AF_INET, text, &address.sin_addr);
  setPort(port);
}

std::string IPv4Address::getAddressAsString() const { return addressToText(AF_INET, &address.sin_addr, "0.0.0.0"); }

unsigned short IPv4Address::getPort() const { return ntohs(address.sin_port); }

void IPv4Address::setPort(unsigned short port) { address.sin_port = htons(port); }

IIPAddress* IPv4Address::createNewCopy() const { return new IPv4Address(*this); }

bool IPv4Address::operator<(const IPv4Address& other) const {
  if (address.sin_addr.s_addr != other.address.sin_addr.s_addr)
    return address.sin_addr.s_addr < other.address.sin_addr.s_addr;
  return address.sin_port < other.address.sin_port;
}
