#ifndef VANTREL_UNITBLOCKINGCALL_H
#define VANTREL_UNITBLOCKINGCALL_H

#include "IUCRemoteProcedureCaller.h"
#include "WakeSignal.h"

// A call to the sensor unit whose caller waits for it: it is over once the link's pump delivers the
// unit's answer or the call's error. The link keeps the caller's address while the call is pending,
// so the object lives until isOver. Read and written with the link's data lock held.
class UnitBlockingCall : public UCRPC::IUCRemoteProcedureCaller {
 public:
  // The signal (not owned; may be null) is given once the call is over, on whichever thread pumped.
  explicit UnitBlockingCall(WakeSignal* whenOver = nullptr) : whenOver(whenOver) {}
  bool isOver() const { return over; }
  // True when the unit answered with a true boolean.
  bool answeredTrue() const { return answerTrue; }

  void OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t functionId) override;
  void OnProcedureError(ProcedureError code, uint16_t functionId) override;

 private:
  void end();

  WakeSignal* whenOver;
  bool over = false;
  bool answerTrue = false;
};

#endif
