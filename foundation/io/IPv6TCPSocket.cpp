/*
 * Opens or adopts an IPv6 TCP handle and enables IPv4 reception.
 */
#include "IPv6TCPSocket.h"

IPv6TCPSocket::IPv6TCPSocket() : IPv6TCPSocket(socket(AF_INET6, SOCK_STREAM, IPPROTO_TCP)) {}

IPv6TCPSocket::IPv6TCPSocket(int connectedHandle) : StreamSocket(connectedHandle) { setIPv4ReceptionEnabled(true); }
