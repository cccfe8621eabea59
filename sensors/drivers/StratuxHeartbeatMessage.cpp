/*
 * Unpacks the byte after the ID into two validity flags and a version number.
 */
#include "StratuxHeartbeatMessage.h"

#include "GDL90Print.h"

void StratuxHeartbeatMessage::readFromRaw(const unsigned char* m) {
  isGPSValid = (m[1] & 0x01) != 0;
  isAHRSValid = (m[1] & 0x02) != 0;
  // The upper six bits, so 0 to 63: a byte of 0x07 sets both flags and gives version 1.
  protocolVersion = static_cast<uint8_t>(m[1] >> 2);
}

void StratuxHeartbeatMessage::print() const {
  gdl90::FieldPrinter("StratuxHeartbeatMessage")
      .field("isAHRSValid", isAHRSValid)
      .field("isGPSValid", isGPSValid)
      .field("protocolVersion", static_cast<unsigned>(protocolVersion));
}
