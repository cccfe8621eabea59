#ifndef VANTREL_MODESDECODER_H
#define VANTREL_MODESDECODER_H

#include "ModeSMessage.h"
#include "RecentAddresses.h"

#include <cstdint>

// Checks, repairs and decodes Mode S messages. It keeps the addresses heard with a good parity,
// through which replies that carry their address in the parity are accepted.
class ModeSDecoder {
 public:
  struct Switches {
    bool crcCheck = true;
    bool singleBitRepair = true;
    // Also lets the demodulator pass messages with up to two slicing errors.
    bool twoBitRepair = false;
  };

  ModeSDecoder() = default;
  explicit ModeSDecoder(Switches switches) : switches(switches) {}

  // `frame`: 14 bytes, or 7 for a short downlink format. `nowSeconds`: the clock of the recent
  // addresses.
  ModeSMessage decode(const uint8_t* frame, uint32_t nowSeconds);

  const Switches& getSwitches() const { return switches; }
  RecentAddresses& recentAddresses() { return recent; }

 private:
  void checkParity(ModeSMessage& message, uint32_t nowSeconds);
  void repair(ModeSMessage& message);
  void recoverAddress(ModeSMessage& message, uint32_t nowSeconds);

  Switches switches;
  RecentAddresses recent;
};

#endif
