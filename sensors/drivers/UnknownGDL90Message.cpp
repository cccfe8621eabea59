/*
 * Prints the message ID to the diagnostics, in hexadecimal and decimal.
 */
#include "UnknownGDL90Message.h"

#include "diagnostics.h"

void UnknownGDL90Message::print() const {
  diag("UnknownGDL90Message: 0x%02X (%u)\n", static_cast<unsigned>(messageId), static_cast<unsigned>(messageId));
}
