#ifndef VANTREL_IUCREMOTEPROCEDURECALLRECEIVER_H
#define VANTREL_IUCREMOTEPROCEDURECALLRECEIVER_H

#include "IUCRPC.h"

#include <cstdint>

namespace UCRPC {

// Handles the calls of the other side to the functions it was registered for; answers through
// rpc's returnValue or returnError before it returns.
class IUCRemoteProcedureCallReceiver {
 public:
  virtual ~IUCRemoteProcedureCallReceiver() = default;
  virtual void callProcedure(IUCRPC* rpc, uint16_t functionId, const uint8_t* payload, uint16_t length) = 0;
};

struct RegisteredFunction {
  uint16_t functionId;
  IUCRemoteProcedureCallReceiver* receiver;  // not owned
};

}  // namespace UCRPC

#endif
