// 1090 MHz I/Q samples from a radio, taken as the receiver takes a radio's blocks: the first byte
// switches two-bit repair on (which also lets messages with slicing errors through), the second
// puts an even number of up to 476 of the samples' bytes at the end of a first block, the rest come
// as the next block. The window of that block carries them over, so the receiver finds in it the
// messages a fresh demodulator finds in the samples laid out whole behind the same silence: a
// message straddling two blocks is seen whole, and nothing of the first block but the carried bytes
// is looked at again.
#include "ModeSDemodulator.h"
#include "ModeSReceiver.h"
#include "ModeSSampleWindow.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The level of no signal, as a radio sends it.
constexpr uint8_t kModeSFuzzSilence = 127;

struct FoundMessage {
  std::vector<uint8_t> bytes;
  int bits;
  bool crcOk;
  bool operator==(const FoundMessage& other) const {
    return bytes == other.bytes && bits == other.bits && crcOk == other.crcOk;
  }
};

ModeSDemodulator::MessageSink collectInto(std::vector<FoundMessage>& found) {
  return [&found](const ModeSMessage& message) {
    found.push_back({std::vector<uint8_t>(message.bytes, message.bytes + ModeSMessage::BYTES), message.bits, message.crcOk});
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = (data[0] & 1) != 0;
  const uint8_t* samples = data + 2;
  const size_t length = std::min(size - 2, ModeSSampleWindow::BLOCK_BYTES);
  const size_t carried = std::min<size_t>(2u * (data[1] % (ModeSSampleWindow::OVERLAP_BYTES / 2 + 1)), length & ~size_t{1});

  std::vector<uint8_t> first(ModeSSampleWindow::BLOCK_BYTES, kModeSFuzzSilence);
  std::copy(samples, samples + carried, first.end() - static_cast<std::ptrdiff_t>(carried));
  ModeSSampleWindow window;
  window.addBlock(first.data(), first.size());
  window.addBlock(samples + carried, length - carried);
  ModeSReceiver receiver(switches);
  receiver.takeSamples(window);
  std::vector<FoundMessage> found;
  receiver.demodulate(0, collectInto(found));

  // The samples whole behind the silence the window holds before them, and as much after them as a
  // message takes: the rest of the window is silence, in which nothing is found.
  const size_t before = ModeSSampleWindow::OVERLAP_BYTES - carried;
  std::vector<uint8_t> whole(before + length + 2 * ModeSSampleWindow::OVERLAP_BYTES, kModeSFuzzSilence);
  std::copy(samples, samples + length, whole.begin() + static_cast<std::ptrdiff_t>(before));
  if (std::memcmp(window.bytes(), whole.data(), before + length) != 0 ||
      std::any_of(window.bytes() + before + length, window.bytes() + ModeSSampleWindow::WINDOW_BYTES,
                  [](uint8_t byte) { return byte != kModeSFuzzSilence; }))
    fuzzFailure("the next block's window holds other bytes than the carried and the new ones");
  ModeSDecoder decoder(switches);
  ModeSDemodulator demodulator(decoder);
  std::vector<uint16_t> magnitudes(whole.size() / 2);
  ModeSDemodulator::computeMagnitudes(whole.data(), magnitudes.size(), magnitudes.data());
  std::vector<FoundMessage> expected;
  demodulator.detect(magnitudes.data(), magnitudes.size(), 0, collectInto(expected));
  if (found != expected) fuzzFailure("the next block's window finds other messages than the samples laid out whole");
  return 0;
}
