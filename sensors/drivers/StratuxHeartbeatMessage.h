#ifndef VANTREL_STRATUXHEARTBEATMESSAGE_H
#define VANTREL_STRATUXHEARTBEATMESSAGE_H

#include "IGDL90Message.h"

#include <cstdint>

// The vendor heartbeat (ID 0xCC): whether the device's attitude and position are valid.
class StratuxHeartbeatMessage : public IGDL90Message {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 2;

  Type getType() const override { return STRATUX_HEARTBEAT; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  bool isAHRSValid = false;
  bool isGPSValid = false;
  uint8_t protocolVersion = 0;
};

#endif
