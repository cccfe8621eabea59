#ifndef VANTREL_IUCREMOTEPROCEDURECALLER_H
#define VANTREL_IUCREMOTEPROCEDURECALLER_H

#include <cstdint>

namespace UCRPC {

// Who placed a call on the sensor unit's call protocol and hears how it ended: exactly one result
// or one error per call.
class IUCRemoteProcedureCaller {
 public:
  enum ProcedureError : uint8_t {
    UNKNOWN_FUNCTION = 0,   // the other side has no such function
    NO_ANSWER = 1,          // the last transmission went unanswered
    NO_FREE_CALL_SLOT = 2,  // every call slot is pending
    PACKAGE_TOO_LARGE = 3,  // the payload does not fit a package
    BAD_PAYLOAD = 4         // a payload too short for its function
  };

  virtual ~IUCRemoteProcedureCaller() = default;
  virtual void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t functionId) = 0;
  virtual void OnProcedureError(ProcedureError code, uint16_t functionId) = 0;
};

}  // namespace UCRPC

#endif
