/*
 * Opens an IPv4 TCP handle or adopts a connected one.
 */
#include "IPv4TCPSocket.h"

IPv4TCPSocket::IPv4TCPSocket() : IPv4TCPSocket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}

IPv4TCPSocket::IPv4TCPSocket(int connectedHandle) : StreamSocket(connectedHandle) {}
