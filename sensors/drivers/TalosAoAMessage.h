#ifndef VANTREL_TALOSAOAMESSAGE_H
#define VANTREL_TALOSAOAMESSAGE_H

#include "ATalosMessage.h"

// The angle of attack of the Talos avionics (ID 0x53) with the stall angles clean and dirty.
class TalosAoAMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 49;

  Type getType() const override { return TALOS_AOA; }
  void print() const override;

  float AoA = 0;  // degrees
  float cleanAoA = 0;
  float dirtyAoA = 0;

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
