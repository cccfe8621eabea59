#ifndef VANTREL_TALOSGYROMESSAGE_H
#define VANTREL_TALOSGYROMESSAGE_H

#include "ATalosMessage.h"

// The rotation rates of the Talos avionics (ID 0x3E).
class TalosGyroMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 29;

  Type getType() const override { return TALOS_GYRO; }
  void print() const override;

  float gyroX = 0;  // radians per second
  float gyroY = 0;
  float gyroZ = 0;

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
