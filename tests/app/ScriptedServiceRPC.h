#ifndef VANTREL_TEST_SCRIPTEDSERVICERPC_H
#define VANTREL_TEST_SCRIPTEDSERVICERPC_H

// An online-service client that answers each call in the next update from a script of the test:
// a result made by a function of the call's text parameters, or an error. Every call is recorded
// with its parameters as texts (a non-text parameter as "?").

#include "IRPC.h"
#include "IRPCValue.h"
#include "IRemoteProcedureCaller.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptedServiceRPC : public IRPC {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> params;
    IRemoteProcedureCaller* caller;
    unsigned userValue;
  };
  // A result (owned by whoever receives it), or null for the error errorMessage.
  using Answer = std::function<IRPCValue*(const std::vector<std::string>& params)>;

  bool callRemoteProcedure(const std::string& method, const std::vector<IRPCValue*>& params,
                           IRemoteProcedureCaller* caller, unsigned userValue, bool deleteParams) override {
    Call call{method, {}, caller, userValue};
    for (IRPCValue* param : params) {
      const auto* text = rpcvalue::as<StringValue>(param, IRPCValue::TYPE_STRING);
      call.params.push_back(text ? text->value : "?");
      if (deleteParams) delete param;
    }
    calls.push_back(call);
    pending.push_back(call);
    return true;
  }
  void registerCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void unregisterCallReceiver(const std::string&, IRemoteProcedureCallReceiver*) override {}
  void removeProcedureCaller(IRemoteProcedureCaller* caller) override { removed.push_back(caller); }
  void update() override {
    ++updates;
    if (duringUpdate) duringUpdate();
    std::vector<Call> now;
    now.swap(pending);
    for (const Call& call : now) {
      if (!call.caller) continue;
      const auto answer = answers.find(call.method);
      IRPCValue* result = answer == answers.end() ? nullptr : answer->second(call.params);
      if (result)
        call.caller->OnProcedureResult(result, call.userValue);
      else
        call.caller->OnProcedureError(-32000, errorMessage, nullptr, call.userValue);
    }
  }

  std::map<std::string, Answer> answers;
  std::string errorMessage = "Service unavailable";
  std::function<void()> duringUpdate;
  std::vector<Call> calls;
  std::vector<Call> pending;
  std::vector<IRemoteProcedureCaller*> removed;
  int updates = 0;
};

#endif
