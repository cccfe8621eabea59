#ifndef VANTREL_TALOSTEMPERATUREMESSAGE_H
#define VANTREL_TALOSTEMPERATUREMESSAGE_H

#include "ATalosMessage.h"

// The outside air temperature of the Talos avionics (ID 0x41).
class TalosTemperatureMessage : public ATalosMessage {
 public:
  static constexpr unsigned MESSAGE_LENGTH = 21;

  Type getType() const override { return TALOS_TEMPERATURE; }
  void print() const override;

  float temperature = 0;  // degrees Celsius

 protected:
  bool readValues(const unsigned char* message) override;
};

#endif
