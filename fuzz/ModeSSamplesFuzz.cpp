// 1090 MHz I/Q samples from a radio: the demodulator, the parity check with its repairs and the
// field decoders over arbitrary bytes, in radio blocks. The first byte switches two-bit repair on
// (which also lets messages with slicing errors through).
#include "ModeSReceiver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = (data[0] & 1) != 0;
  ModeSReceiver receiver(switches);
  ModeSSampleWindow window;
  for (size_t at = 1; at < size; at += ModeSSampleWindow::BLOCK_BYTES) {
    window.addBlock(data + at, std::min(size - at, ModeSSampleWindow::BLOCK_BYTES));
    receiver.takeSamples(window);
    receiver.demodulate(0, [](const ModeSMessage&) {});
  }
  return 0;
}
