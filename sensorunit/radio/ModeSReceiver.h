#ifndef VANTREL_MODESRECEIVER_H
#define VANTREL_MODESRECEIVER_H

#include "ModeSDecoder.h"
#include "ModeSDemodulator.h"
#include "ModeSSampleWindow.h"

#include <cstdint>
#include <vector>

// Mode S reception over the sample windows of one radio: the magnitudes of a window, then the
// messages in them.
class ModeSReceiver {
 public:
  ModeSReceiver() : ModeSReceiver(ModeSDecoder::Switches()) {}
  explicit ModeSReceiver(ModeSDecoder::Switches switches);

  // Quick: the caller may hold the window's lock for it.
  void takeSamples(const ModeSSampleWindow& window);
  // Hands every message of the samples taken last to the sink.
  void demodulate(uint32_t nowSeconds, const ModeSDemodulator::MessageSink& sink);
  ModeSDecoder& getDecoder() { return decoder; }

 private:
  ModeSDecoder decoder;
  ModeSDemodulator demodulator;
  std::vector<uint16_t> magnitudes;
};

#endif
