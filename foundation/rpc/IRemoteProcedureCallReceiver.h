#ifndef VANTREL_IREMOTEPROCEDURECALLRECEIVER_H
#define VANTREL_IREMOTEPROCEDURECALLRECEIVER_H

#include <string>
#include <vector>

class IRPC;
class IRPCValue;

// Handles calls from a peer. The parameters are borrowed for the call; the returned value (or
// null for none) belongs to the client.
class IRemoteProcedureCallReceiver {
 public:
  virtual ~IRemoteProcedureCallReceiver() = default;
  // Called just before each callProcedure with the peer that delivers the call.
  virtual void OnSetRPC(IRPC* rpc) {}
  virtual IRPCValue* callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) = 0;
};

#endif
