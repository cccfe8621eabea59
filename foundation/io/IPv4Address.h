#ifndef VANTREL_IPV4ADDRESS_H
#define VANTREL_IPV4ADDRESS_H

#include "IIPAddress.h"

#include <netinet/in.h>

class IPv4Address : public IIPAddress {
 public:
  IPv4Address();
  // An invalid text is reported and leaves 0.0.0.0; the port is set either way.
  IPv4Address(const std::string& address, unsigned short port);

  int getIPVersion() const override { return 0; }
  std::string getAddressAsString() const override;
  unsigned short getPort() const override;
  void setPort(unsigned short port) override;
  IIPAddress* createNewCopy() const override;

  const sockaddr_in& getInternalRepresentation() const { return address; }
  sockaddr_in& getInternalRepresentation() { return address; }
  void setInternalRepresentation(const sockaddr_in& representation) { address = representation; }

  // A consistent order for use as a key, on the stored (network order) words; not numeric order.
  bool operator<(const IPv4Address& other) const;

 private:
  sockaddr_in address;
};

#endif
