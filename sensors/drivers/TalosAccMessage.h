#ifndef VANTREL_TALOSACCMESSAGE_H
#define VANTREL_TALOSACCMESSAGE_H

#include "ATalosMessage.h"

// The accelerations of the Talos avionics (ID 0x3F).
class TalosAccMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 29;

  Type getType() const override { return TALOS_ACC; }
  void print() const override;

  float accX = 0;  // metres per second squared
  float accY = 0;
  float accZ = 0;

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
