#ifndef VANTREL_IREMOTEPROCEDURECALLER_H
#define VANTREL_IREMOTEPROCEDURECALLER_H

#include "IRPCValue.h"

#include <string>

// Receives the answers to the calls it issued; result and data belong to it from then on.
class IRemoteProcedureCaller {
 public:
  virtual ~IRemoteProcedureCaller() = default;
  virtual void OnProcedureResult(IRPCValue* result, unsigned userValue) = 0;
  virtual void OnProcedureError(int code, const std::string& message, IRPCValue* data, unsigned userValue) {
    delete data;
  }
};

#endif
