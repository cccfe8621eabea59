#ifndef VANTREL_TALOSPRESSUREMESSAGE_H
#define VANTREL_TALOSPRESSUREMESSAGE_H

#include "ATalosMessage.h"

// Air data of the Talos avionics (ID 0x3D).
class TalosPressureMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 29;

  Type getType() const override { return TALOS_PRESSURE; }
  void print() const override;

  float staticPressure = 0;  // hPa
  float pitotPressure = 0;
  float airspeed = 0;  // metres per second

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
