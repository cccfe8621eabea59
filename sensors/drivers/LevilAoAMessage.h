#ifndef VANTREL_LEVILAOAMESSAGE_H
#define VANTREL_LEVILAOAMESSAGE_H

#include "IGDL90Message.h"

// The Levil air data message (4C 45 02 00): the angle-of-attack ratio and the outside temperature,
// each with its flag, and offsets set on the device.
class LevilAoAMessage : public IGDL90Message {
 public:
  // The decoder reads up to the speed offset at offset 24.
  static constexpr unsigned MESSAGE_LENGTH = 25;

  Type getType() const override { return LEVIL_AOA; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  float aoa = 0;  // a ratio of the stall angle
  bool aoaValid = false;
  float outsideTemp = 0;  // degrees Fahrenheit
  bool outsideTempValid = false;
  float speedOffset = 0;
  float altitudeOffset = 0;
  float turbineSpeed = 0;
};

#endif
