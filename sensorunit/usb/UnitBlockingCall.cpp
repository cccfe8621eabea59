/*
 * Records the outcome before giving the signal, so a woken caller finds isOver true; an empty
 * answer counts as false, as does an error.
 */
#include "UnitBlockingCall.h"

#include "diagnostics.h"

void UnitBlockingCall::end() {
  over = true;
  if (whenOver) whenOver->signal();
}

void UnitBlockingCall::OnProcedureResult(const uint8_t* payload, uint16_t length, uint16_t) {
  answerTrue = length >= 1 && payload[0] != 0;
  end();
}

void UnitBlockingCall::OnProcedureError(ProcedureError code, uint16_t functionId) {
  end();
  diag("ucrpc procedure error: %d functionID: %u\n", static_cast<int>(code), unsigned{functionId});
}
