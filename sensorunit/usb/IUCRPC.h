#ifndef VANTREL_IUCRPC_H
#define VANTREL_IUCRPC_H

#include "IUCRemoteProcedureCaller.h"

#include <cstdint>

namespace UCRPC {

// The end of the call protocol a receiver answers through while it handles a call.
class IUCRPC {
 public:
  virtual ~IUCRPC() = default;
  // True while the call being handled asked for an answer (its uid is not 0).
  virtual bool expectsReturnValue() const = 0;
  virtual void returnValue(const uint8_t* payload, uint16_t length) = 0;
  virtual void returnError(IUCRemoteProcedureCaller::ProcedureError code) = 0;
};

}  // namespace UCRPC

#endif
