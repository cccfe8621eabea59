#ifndef VANTREL_HEARTBEATGDL90MESSAGE_H
#define VANTREL_HEARTBEATGDL90MESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>

// The device's status once a second (ID 0x00): two status bytes, the UTC time of day and the count
// of messages received in the previous second.
class HeartbeatGDL90Message : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 7;

  Type getType() const override { return HEARTBEAT; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  uint32_t secondsSinceMidnight = 0;
  uint16_t messageCount = 0;
  uint8_t statusByte1 = 0;
  uint8_t statusByte2 = 0;
};

#endif
