#ifndef VANTREL_UNKNOWNGDL90MESSAGE_H
#define VANTREL_UNKNOWNGDL90MESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>

// Any frame the receiver does not decode: another ID or sub-id, or a message too short for its
// decoder. Only the message ID is kept (0xFF for a frame too short to hold one).
class UnknownGDL90Message : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 1;

  Type getType() const override { return UNKNOWN; }
  void readFromRaw(const unsigned char* message) override { messageId = message[0]; }
  void print() const override;

  uint8_t messageId = 0xFF;
};

#endif
