/*
 * Holds the decoded receiver status, zero and false until readFromRaw fills it.
 */
#ifndef VANTREL_LEVILGPSSTATUS_H
#define VANTREL_LEVILGPSSTATUS_H

#include "IGDL90Message.h"

#include <cstdint>

// The Levil satellite receiver's status (4C 45 07).
class LevilGPSStatus : public IGDL90Message {
 public:
  // readFromRaw reads up to m[8], so it needs nine bytes.
  static constexpr unsigned MESSAGE_LENGTH = 9;

  Type getType() const override { return LEVIL_GPS_STATUS; }
  void readFromRaw(const unsigned char* message) override;
  void print() const override;

  bool sbasValid = false;
  int32_t numSats = 0;
  float power = 0;
  int32_t outputRate = 0;
};

#endif
