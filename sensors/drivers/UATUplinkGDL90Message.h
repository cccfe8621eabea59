#ifndef VANTREL_UATUPLINKGDL90MESSAGE_H
#define VANTREL_UATUPLINKGDL90MESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>
#include <vector>

// One UAT ground uplink (ID 0x07): the time of reception and the 432-byte uplink payload, which
// the weather decoder reads.
class UATUplinkGDL90Message : public IGDL90Message {
 public:
  static constexpr unsigned PAYLOAD_LENGTH = 432;
  static constexpr unsigned MESSAGE_LENGTH = 4 + PAYLOAD_LENGTH;

  Type getType() const override { return UAT_UPLINK; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  uint32_t timeOfReception = 0;  // units of 80 ns
  bool torvalid = false;
  uint32_t payloadLength = 0;
  // The payload; decoding again reuses its buffer.
  std::vector<unsigned char> payload;
};

#endif
