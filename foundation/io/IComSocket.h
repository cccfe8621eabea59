#ifndef VANTREL_ICOMSOCKET_H
#define VANTREL_ICOMSOCKET_H

#include "ICommunicationEndpoint.h"

#include <string>

// A byte stream that must be connected to an address first (a Bluetooth serial link, for one).
class IComSocket : public ICommunicationEndpoint {
 public:
  // True when the link is connected; may take long.
  virtual bool connectSocket(const std::string& address) = 0;
  virtual void closeSocket() = 0;
};

#endif
