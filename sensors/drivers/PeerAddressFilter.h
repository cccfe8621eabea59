#ifndef VANTREL_PEERADDRESSFILTER_H
#define VANTREL_PEERADDRESSFILTER_H

#include <netinet/in.h>

#include <string>

// The one peer address a receiver takes connections and datagrams from, as the settings name it:
// an IPv4 or IPv6 address, or "0.0.0.0" (or "::") for any. IPv4 senders seen through an IPv6
// socket match their IPv4 address. A text that is no address is reported and accepts nobody.
class PeerAddressFilter {
 public:
  explicit PeerAddressFilter(const std::string& address = "0.0.0.0");

  // Whether the text is a numeric address of the family (IPv6 or IPv4); "0.0.0.0" is one.
  static bool isNumericAddress(const std::string& text, bool ipv6);

  bool acceptsAny() const { return any; }
  bool accepts(const sockaddr_in& peer) const;
  bool accepts(const sockaddr_in6& peer) const;
  const std::string& getText() const { return text; }

 private:
  std::string text;
  bool any = false;
  bool valid = false;
  in6_addr address{};  // IPv4 addresses in their IPv6-mapped form
};

#endif
