#ifndef VANTREL_MODESDEMODULATOR_H
#define VANTREL_MODESDEMODULATOR_H

#include "ModeSDecoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Finds Mode S messages in 1090 MHz samples taken at 2,000,000 samples per second: magnitudes
// from I/Q bytes, preamble detection, bit slicing with one retry under phase correction, and a
// noise filter. All sample arithmetic is integer.
class ModeSDemodulator {
 public:
  // A magnitude sample needs this many samples after it for a whole long message.
  static constexpr size_t MESSAGE_SAMPLES = 240;

  using MessageSink = std::function<void(const ModeSMessage&)>;

  explicit ModeSDemodulator(ModeSDecoder& decoder) : decoder(decoder) {}

  // The magnitude of each of `pairs` I/Q byte pairs (the offsets from 127, scaled by 360).
  static void computeMagnitudes(const uint8_t* iq, size_t pairs, uint16_t* magnitudes);
  // Hands every message that passes the slicing and the noise filter to `sink`, whatever its parity.
  // A message that fails its check is sliced again from a phase-corrected copy of its samples.
  void detect(uint16_t* magnitudes, size_t count, uint32_t nowSeconds, const MessageSink& sink);

 private:
  // NOISE: too weak to be a message (no retry); FAILED: unreadable or failed its check.
  enum Outcome { GOOD, NOISE, FAILED };
  struct Attempt {
    Outcome outcome;
    int bits;
  };
  // Slices the message whose preamble starts at sliced, filters it by the contrast of the received
  // samples (the same, or the original of a corrected copy) and decodes it.
  Attempt tryMessage(const uint16_t* sliced, const uint16_t* received, bool corrected, uint32_t nowSeconds,
                     const MessageSink& sink);
  // The second look at a failed message at m that its preamble shows out of phase (m[-1] must
  // exist): a copy corrected towards the side the pulses spill to, late or early.
  Attempt retryInPhase(const uint16_t* m, uint32_t nowSeconds, const MessageSink& sink);

  ModeSDecoder& decoder;
  // Per sample position, whether the preamble's pulses start there.
  std::vector<uint16_t> preambles;
};

#endif
