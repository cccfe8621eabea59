/*
 * Prepares IPv4 datagram handles and joins multicast groups. DatagramSocket's restore calls
 * init(-1) too, so options that a new handle needs belong there.
 */
#include "IPv4UDPSocket.h"

#include "SocketSupport.h"

#include <arpa/inet.h>

IPv4UDPSocket::IPv4UDPSocket() : IPv4UDPSocket(-1) {}

IPv4UDPSocket::IPv4UDPSocket(int existingHandle) { init(existingHandle); }

void IPv4UDPSocket::init(int existingHandle) {
  handle = existingHandle == -1 ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP) : existingHandle;
  setSocketOption(handle, SOL_SOCKET, SO_BROADCAST, 1);
  setBlockingReceiveTimeout(0);
}

bool IPv4UDPSocket::joinMulticastGroup(const std::string& group) {
  ip_mreq request;
  request.imr_multiaddr.s_addr = inet_addr(group.c_str());
  // A text that is no IPv4 address ends here without a report.
  if (request.imr_multiaddr.s_addr == INADDR_NONE) return false;
  // Leaves the choice of interface to the system.
  request.imr_interface.s_addr = htonl(INADDR_ANY);
  if (setsockopt(handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) == 0) return true;
  handleErrorMessage(nullptr);
  return false;
}
