/*
 * Splits an uplink into its reception time and a fixed-size payload copy, and prints both, the
 * payload as a hex dump.
 */
#include "UATUplinkGDL90Message.h"

#include "GDL90Print.h"
#include "HexDump.h"

void UATUplinkGDL90Message::readFromRaw(const unsigned char* m) {
  // The time is sent least significant byte first: bytes 1, 0, 0 give 1.
  timeOfReception = m[1] | (static_cast<uint32_t>(m[2]) << 8) | (static_cast<uint32_t>(m[3]) << 16);
  // All 24 bits set marks a time that is not valid.
  torvalid = timeOfReception != 0xFFFFFF;
  payload.assign(m + 4, m + 4 + PAYLOAD_LENGTH);
  payloadLength = PAYLOAD_LENGTH;
}

// The walk through the uplink's FIS-B frames joins here with the weather decoder.
void UATUplinkGDL90Message::print() const {
  gdl90::FieldPrinter printer("UATUplinkGDL90Message");
  printer.field("tor [80 ns]", timeOfReception).field("torvalid", torvalid).field("payloadLength", payloadLength);
  hex_dump(printer.stream(), payload.data(), payload.size(), false);
}
