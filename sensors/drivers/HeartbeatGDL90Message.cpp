#include "HeartbeatGDL90Message.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

void HeartbeatGDL90Message::readFromRaw(const unsigned char* m) {
  statusByte1 = m[1];
  statusByte2 = m[2];
  // Bit 7 of the second status byte is bit 16 of the time stamp.
  secondsSinceMidnight = (static_cast<uint32_t>(m[2] >> 7) << 16) | gdl90::littleEndian16(m, 3);
  messageCount = static_cast<uint16_t>(gdl90::littleEndian16(m, 5));
}

void HeartbeatGDL90Message::print() const {
  diag("HeartbeatGDL90Message: messageCount: %u secondsSinceMidnight: %u\n", static_cast<unsigned>(messageCount),
       static_cast<unsigned>(secondsSinceMidnight));
}
