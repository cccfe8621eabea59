/*
 * Parses one configured address and compares senders with it. Both families are held in the
 * 16-byte IPv6 form, so the same byte comparison serves IPv4 and IPv6 senders.
 */
#include "PeerAddressFilter.h"

#include "diagnostics.h"

#include <arpa/inet.h>

#include <cstring>

namespace {

in6_addr mapped(const in_addr& v4) {
  in6_addr v6{};
  v6.s6_addr[10] = 0xFF;
  v6.s6_addr[11] = 0xFF;
  std::memcpy(&v6.s6_addr[12], &v4, sizeof v4);
  return v6;
}

}  // namespace

bool PeerAddressFilter::isNumericAddress(const std::string& text, bool ipv6) {
  in6_addr address{};
  // An in6_addr has room for the result of either family.
  return inet_pton(ipv6 ? AF_INET6 : AF_INET, text.c_str(), &address) == 1;
}

PeerAddressFilter::PeerAddressFilter(const std::string& address) : text(address) {
  in_addr v4{};
  // IPv4 is tried first, and its result is converted before it is stored, because accepts compares
  // the mapped form.
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    valid = true;
    any = v4.s_addr == htonl(INADDR_ANY);
    this->address = mapped(v4);
    return;
  }
  if (inet_pton(AF_INET6, address.c_str(), &this->address) == 1) {
    valid = true;
    any = IN6_IS_ADDR_UNSPECIFIED(&this->address);
    return;
  }
  diag("The peer address \"%s\" is no IP address: nothing is accepted\n", address.c_str());
}

bool PeerAddressFilter::accepts(const sockaddr_in& peer) const {
  if (any) return true;
  const in6_addr sender = mapped(peer.sin_addr);
  // A text that failed to parse leaves valid false, so the comparison cannot let a sender in.
  return valid && std::memcmp(&sender, &address, sizeof sender) == 0;
}

bool PeerAddressFilter::accepts(const sockaddr_in6& peer) const {
  if (any) return true;
  return valid && std::memcmp(&peer.sin6_addr, &address, sizeof address) == 0;
}
