#ifndef VANTREL_TALOSGPSMESSAGE_H
#define VANTREL_TALOSGPSMESSAGE_H

#include "ATalosMessage.h"

#include <cstdint>

// The satellite fix of the Talos avionics (ID 0x42).
class TalosGPSMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 37;

  Type getType() const override { return TALOS_GPS; }
  void print() const override;

  bool hasFix = false;
  uint8_t numberOfSatellites = 0;
  uint8_t hours = 0;  // UTC
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint32_t milliseconds = 0;
  // Any of hours, minutes and seconds is not zero.
  bool timeKnown = false;
  float latitude = 0;  // degrees
  float longitude = 0;
  float altitude = 0;     // metres
  float groundspeed = 0;  // metres per second
  float groundtrack = 0;  // degrees

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
