#ifndef VANTREL_IPV6ADDRESS_H
#define VANTREL_IPV6ADDRESS_H

#include "IIPAddress.h"

#include <netinet/in.h>

class IPv6Address : public IIPAddress {
 public:
  IPv6Address();
  // An invalid text is reported and leaves "::"; the port is set either way.
  IPv6Address(const std::string& address, unsigned short port);

  int getIPVersion() const override { return 1; }
  std::string getAddressAsString() const override;
  unsigned short getPort() const override;
  void setPort(unsigned short port) override;
  IIPAddress* createNewCopy() const override;

  const sockaddr_in6& getInternalRepresentation() const { return address; }
  sockaddr_in6& getInternalRepresentation() { return address; }
  void setInternalRepresentation(const sockaddr_in6& representation) { address = representation; }

  // Address bytes first to last, then the stored port word; flow and scope take no part.
  bool operator<(const IPv6Address& other) const;

 private:
  sockaddr_in6 address;
};

#endif
