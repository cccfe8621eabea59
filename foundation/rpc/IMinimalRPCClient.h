/*
 * Extends the RPC interface with a connection state, from which the default isConnected is
 * derived.
 */
#ifndef VANTREL_IMINIMALRPCCLIENT_H
#define VANTREL_IMINIMALRPCCLIENT_H

#include "IRPC.h"

// An IRPC with a connection.
class IMinimalRPCClient : public IRPC {
 public:
  enum State { STATE_IDLE = 0, STATE_CONNECTING = 1, STATE_CONNECTED = 2, STATE_FAILED = 3 };

  virtual int getState() const = 0;
  // Already true while connecting, so it does not prove that the peer has been reached.
  virtual bool isConnected() const {
    const int state = getState();
    return state == STATE_CONNECTING || state == STATE_CONNECTED;
  }
  virtual void disconnect() = 0;
};

#endif
