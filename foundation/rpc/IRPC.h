#ifndef VANTREL_IRPC_H
#define VANTREL_IRPC_H

#include <string>
#include <vector>

class IRPCValue;
class IRemoteProcedureCaller;
class IRemoteProcedureCallReceiver;

// A JSON-RPC 2.0 peer, whatever carries it. Answers and incoming calls are delivered only inside
// update, on the thread that calls it (the main thread).
class IRPC {
 public:
  // With a caller the call is a request whose answer goes to caller with userValue; without one
  // it is a notification. With deleteParams the client owns the non-null values of params.
  // True when the call was accepted for sending.
  virtual bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                                   IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) = 0;
  virtual void registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) = 0;
  virtual void unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver) = 0;
  // No answer reaches caller afterwards; every caller object calls this before it is destroyed.
  virtual void removeProcedureCaller(IRemoteProcedureCaller* caller) = 0;
  virtual void update() = 0;
  virtual ~IRPC() = default;
};

#endif
