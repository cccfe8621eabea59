#ifndef VANTREL_LAMBDACALLRECEIVER_H
#define VANTREL_LAMBDACALLRECEIVER_H

#include "IRemoteProcedureCallReceiver.h"

#include <functional>
#include <utility>

// A call receiver made from a function (which must not be empty).
class LambdaCallReceiver : public IRemoteProcedureCallReceiver {
 public:
  using Function = std::function<IRPCValue*(const std::string&, const std::vector<IRPCValue*>&)>;

  explicit LambdaCallReceiver(Function f) : function(std::move(f)) {}
  IRPCValue* callProcedure(const std::string& method, const std::vector<IRPCValue*>& params) override {
    return function(method, params);
  }

 private:
  Function function;
};

#endif
