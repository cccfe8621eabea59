#ifndef VANTREL_JSONRPCDISPATCHER_H
#define VANTREL_JSONRPCDISPATCHER_H

#include "IRPCValue.h"

#include <list>
#include <map>
#include <string>

class IRPC;
class IRemoteProcedureCallReceiver;
class PendingRPCCalls;

// Takes what a JSON-RPC 2.0 peer sends and hands it on: answers go to the calls waiting in a
// PendingRPCCalls, calls go to the receiver registered for their method, and the replies to the
// peer's requests are queued as message texts. Messages it cannot use are reported through diag.
// Lives on the main thread, with the client whose pending calls and outgoing queue it uses.
class JSONRPCDispatcher {
 public:
  // rpc is handed to every receiver before its call; pending and outgoing belong to the client.
  JSONRPCDispatcher(IRPC* rpc, PendingRPCCalls& pending, std::list<std::string>& outgoing,
                    bool escapeControlCharacters);

  void registerCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver);
  // Removes the registration when receiver is null or the registered one.
  void unregisterCallReceiver(const std::string& method, IRemoteProcedureCallReceiver* receiver);
  void clearCallReceivers();

  // Takes the value and deletes it when done; a batch (an array) is dispatched element by element.
  // A null value is ignored.
  void dispatch(IRPCValue* value);

 private:
  void dispatchObject(ObjectValue* object);
  void handleAnswer(ObjectValue* object, const IntegerValue* id);
  void handleCall(ObjectValue* object, const IntegerValue* id);
  static void reportInvalid(const IRPCValue& value);

  IRPC* rpc;
  PendingRPCCalls& pending;
  std::list<std::string>& outgoing;
  bool escapeControlCharacters;
  std::map<std::string, IRemoteProcedureCallReceiver*> receivers;
};

#endif
