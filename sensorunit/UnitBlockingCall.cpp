/*
 * Records how a remote procedure call ended: a result or an error sets over, and only a result
 * sets answerTrue.
 */
#include "UnitBlockingCall.h"

#include "diagnostics.h"

void UnitBlockingCall::OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t) {
  over = true;
  // The length is tested first, so an empty payload is not read and counts as false.
  answerTrue = length >= 1 && payload[0] != 0;
}

void UnitBlockingCall::OnProcedureError(ProcedureError code, uint16_t functionId) {
  over = true;
  diag("ucrpc procedure error: %d functionID: %u\n", static_cast<int>(code), unsigned{functionId});
}
