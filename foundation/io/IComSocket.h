#ifndef VANTREL_ICOMSOCKET_H
#define VANTREL_ICOMSOCKET_H

#include "ICommunicationEndpoint.h"

#include <string>

// A byte stream that must be connected to an address first (a Bluetooth serial link, for one).
class IComSocket : public ICommunicationEndpoint {
 public:
  // True when the link is connected; may take long.
  virtual bool connectSocket(const std::string& address) = 0;
  // Bytes that a receive would return without waiting.
  virtual int getAvailableBytes() = 0;
  virtual void closeSocket() = 0;
  // False when the platform gives the link no way to connect at all: every attempt fails, so
  // nobody need try again until the link is replaced.
  virtual bool canConnect() const { return true; }
  // What a platform keeps of the link for its own send and receive calls; links of this platform
  // keep nothing (null) and take nothing.
  virtual void* getPlatformDependentInformation() { return nullptr; }
  virtual void setMTSendRecvInformation(void* information) {}
};

#endif
