#ifndef VANTREL_RFCOMMSOCKET_H
#define VANTREL_RFCOMMSOCKET_H

#include "IComSocket.h"

// The Bluetooth serial (RFCOMM) link. This platform offers no Bluetooth to the program: a
// connection never succeeds and nothing is sent or received.
class RFCommSocket : public IComSocket {
 public:
  bool connectSocket(const std::string& address) override;
  int getAvailableBytes() override;
  void closeSocket() override;
  bool canConnect() const override { return false; }
  int recv(char* buffer, unsigned int size) override;
  bool send(const char* data, unsigned int length) override;
};

#endif
