#ifndef VANTREL_TALOSCOMPASSMESSAGE_H
#define VANTREL_TALOSCOMPASSMESSAGE_H

#include "ATalosMessage.h"

// The magnetic and true heading of the Talos avionics (ID 0x48), in degrees.
class TalosCompassMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 25;

  Type getType() const override { return TALOS_COMPASS; }
  void print() const override;

  float heading = 0;
  float trueHeading = 0;

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
