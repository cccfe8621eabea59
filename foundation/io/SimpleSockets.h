#ifndef VANTREL_SIMPLESOCKETS_H
#define VANTREL_SIMPLESOCKETS_H

// The socket classes and the free functions that resolve, connect and find broadcast addresses.

#include "IPv4Address.h"
#include "IPv4TCPSocket.h"
#include "IPv4UDPSocket.h"
#include "IPv6Address.h"
#include "IPv6TCPSocket.h"
#include "IPv6UDPSocket.h"

#include <list>
#include <string>

struct ifaddrs;

// Every address the resolver gives for the host, with the port, in the resolver's order
// (duplicates included). The caller owns the objects; empty when the host does not resolve.
std::list<IIPAddress*> queryIPAddressesForHostName(std::string host, unsigned short port);

// A new TCP socket connected to the first address of the list that answers within the time-out,
// or null. The addresses stay the caller's.
ISocket* connectSocketForAddressList(const std::list<IIPAddress*>& addresses, unsigned int timeoutMs);

// A connected TCP socket, or a UDP socket aimed at the host's first address; null when that fails.
ISocket* createSocketForHostName(bool tcp, std::string host, unsigned short port, unsigned int timeoutMs);

// The IPv4 broadcast addresses of the local interfaces with the port; never empty
// (255.255.255.255 when no interface has one).
std::list<IPv4Address> queryIPv4BroadcastAdresses(unsigned short port);

// The selection behind queryIPv4BroadcastAdresses over a given interface list.
std::list<IPv4Address> collectIPv4BroadcastAddresses(const ifaddrs* interfaces, unsigned short port);

#endif
