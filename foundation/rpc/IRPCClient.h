#ifndef VANTREL_IRPCCLIENT_H
#define VANTREL_IRPCCLIENT_H

#include "IMinimalRPCClient.h"

class IIPAddress;
class IMetaProtocolHandler;

// A client that opens its own connection.
class IRPCClient : public IMinimalRPCClient {
 public:
  // Starts connecting and returns at once; false when that could not even be started.
  virtual bool connect(const IIPAddress& address, unsigned pingIntervalMs, unsigned pingTimeoutMs,
                       unsigned connectTimeoutMs, IMetaProtocolHandler* handler) = 0;
  // Waits until everything handed to the connection has been sent.
  virtual void flush() = 0;
};

#endif
