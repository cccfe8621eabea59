#ifndef VANTREL_IIPADDRESS_H
#define VANTREL_IIPADDRESS_H

#include <string>

// An IP address with a port, held in the system's own socket address structure.
class IIPAddress {
 public:
  virtual int getIPVersion() const = 0;  // 0 for IPv4, 1 for IPv6
  // The numeric address alone, without the port.
  virtual std::string getAddressAsString() const = 0;
  virtual unsigned short getPort() const = 0;  // host byte order
  virtual void setPort(unsigned short port) = 0;
  // A new object of the same class; the caller owns it.
  virtual IIPAddress* createNewCopy() const = 0;
  virtual ~IIPAddress() = default;
};

#endif
