// 1090 MHz I/Q samples from a radio: the demodulator, the parity check with its repairs and the
// field decoders over arbitrary bytes. The first byte switches two-bit repair on (which also lets
// messages with slicing errors through); the rest are the samples, taken as the task takes a
// block's window.
#include "ModeSDemodulator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = (data[0] & 1) != 0;
  ModeSDecoder decoder(switches);
  ModeSDemodulator demodulator(decoder);
  std::vector<uint16_t> magnitudes((size - 1) / 2);
  ModeSDemodulator::computeMagnitudes(data + 1, magnitudes.size(), magnitudes.data());
  demodulator.detect(magnitudes.data(), magnitudes.size(), 0, [](const ModeSMessage&) {});
  return 0;
}
