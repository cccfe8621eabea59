#ifndef VANTREL_PROCEDURECALLADAPTER_H
#define VANTREL_PROCEDURECALLADAPTER_H

#include "IRemoteProcedureCaller.h"

#include <functional>
#include <string>

// Hands the one answer of a call to functions and then deletes itself: create it with new, pass it
// as the call's caller and forget it. The value or error data belong to the function called.
class ProcedureCallAdapter : public IRemoteProcedureCaller {
 public:
  using ResultFunction = std::function<void(IRPCValue* value, unsigned int userValue)>;
  using ErrorFunction = std::function<void(int code, const std::string& message, IRPCValue* data, unsigned int userValue)>;

  // Errors are dropped: their data is deleted.
  explicit ProcedureCallAdapter(const ResultFunction& onResult);
  ProcedureCallAdapter(const ResultFunction& onResult, const ErrorFunction& onError);

  void OnProcedureResult(IRPCValue* value, unsigned int userValue) override;
  void OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned int userValue) override;

 private:
  ResultFunction resultFunction;
  ErrorFunction errorFunction;
};

#endif
