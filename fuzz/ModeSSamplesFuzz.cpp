// 1090 MHz I/Q samples from a radio, taken as the receiver takes a radio's blocks: the first byte
// switches two-bit repair on (which also lets messages with slicing errors through) and, with its
// second bit, makes the first block a short one (after a full block of the samples over and over);
// the second byte puts an even number of up to 476 of the samples' bytes at the end of a full first
// block, or makes them the whole of a short one; the rest come as the next block. The window of the next block carries the full block's last
// bytes over, so the receiver finds in it the messages a fresh demodulator finds in the samples laid
// out whole behind the same silence: a message straddling two blocks is seen whole, and nothing of
// the first block but the carried bytes is looked at again. A short block is followed by silence:
// the receiver finds in its window what a fresh demodulator finds in it alone, and the next window
// carries none of it.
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

// What a fresh demodulator finds in the bytes.
std::vector<FoundMessage> foundAfresh(const ModeSDecoder::Switches& switches, const std::vector<uint8_t>& bytes) {
  ModeSDecoder decoder(switches);
  ModeSDemodulator demodulator(decoder);
  std::vector<uint16_t> magnitudes(bytes.size() / 2);
  ModeSDemodulator::computeMagnitudes(bytes.data(), magnitudes.size(), magnitudes.data());
  std::vector<FoundMessage> expected;
  demodulator.detect(magnitudes.data(), magnitudes.size(), 0, collectInto(expected));
  return expected;
}

// The bytes laid out behind `before` bytes of silence, with as much silence after them as a message
// takes: the rest of a window is silence, in which nothing is found.
std::vector<uint8_t> laidOut(size_t before, const uint8_t* samples, size_t length) {
  std::vector<uint8_t> whole(before + length + 2 * ModeSSampleWindow::OVERLAP_BYTES, kModeSFuzzSilence);
  std::copy(samples, samples + length, whole.begin() + static_cast<std::ptrdiff_t>(before));
  return whole;
}

// Whether the window holds the laid-out bytes and silence after them.
bool windowHolds(const ModeSSampleWindow& window, const std::vector<uint8_t>& whole, size_t used) {
  return std::memcmp(window.bytes(), whole.data(), used) == 0 &&
         std::all_of(window.bytes() + used, window.bytes() + ModeSSampleWindow::WINDOW_BYTES,
                     [](uint8_t byte) { return byte == kModeSFuzzSilence; });
}

// What a fresh receiver finds in the window (the addresses one window hears would change what the
// next decodes).
std::vector<FoundMessage> receivedFrom(const ModeSDecoder::Switches& switches, const ModeSSampleWindow& window) {
  ModeSReceiver receiver(switches);
  receiver.takeSamples(window);
  std::vector<FoundMessage> found;
  receiver.demodulate(0, collectInto(found));
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = (data[0] & 1) != 0;
  const bool shortFirst = (data[0] & 2) != 0;
  const uint8_t* samples = data + 2;
  const size_t length = std::min(size - 2, ModeSSampleWindow::BLOCK_BYTES);
  const size_t carried = std::min<size_t>(2u * (data[1] % (ModeSSampleWindow::OVERLAP_BYTES / 2 + 1)), length & ~size_t{1});
  ModeSSampleWindow window;

  size_t before = ModeSSampleWindow::OVERLAP_BYTES - carried;
  if (shortFirst) {
    // A full block of the samples over and over, then the short one: its window holds the full
    // block's last bytes, the short block and silence, never more of the full block.
    std::vector<uint8_t> full(ModeSSampleWindow::BLOCK_BYTES, kModeSFuzzSilence);
    for (size_t i = 0; length > 0 && i < full.size(); ++i) full[i] = samples[i % length];
    window.addBlock(full.data(), full.size());
    window.addBlock(samples, carried);
    std::vector<uint8_t> alone = laidOut(ModeSSampleWindow::OVERLAP_BYTES, samples, carried);
    std::copy(full.end() - static_cast<std::ptrdiff_t>(ModeSSampleWindow::OVERLAP_BYTES), full.end(), alone.begin());
    if (!windowHolds(window, alone, ModeSSampleWindow::OVERLAP_BYTES + carried))
      fuzzFailure("a short block's window holds other bytes than the block and silence");
    if (receivedFrom(switches, window) != foundAfresh(switches, alone))
      fuzzFailure("a short block's window finds other messages than the block alone");
    // Nothing of the short block is carried into the next window.
    samples += carried;
    before = ModeSSampleWindow::OVERLAP_BYTES;
  } else {
    std::vector<uint8_t> first(ModeSSampleWindow::BLOCK_BYTES, kModeSFuzzSilence);
    std::copy(samples, samples + carried, first.end() - static_cast<std::ptrdiff_t>(carried));
    window.addBlock(first.data(), first.size());
  }
  const size_t rest = shortFirst ? length - carried : length;
  window.addBlock(samples + (shortFirst ? 0 : carried), rest - (shortFirst ? 0 : carried));
  const std::vector<uint8_t> whole = laidOut(before, samples, rest);
  if (!windowHolds(window, whole, before + rest))
    fuzzFailure("the next block's window holds other bytes than the carried and the new ones");
  if (receivedFrom(switches, window) != foundAfresh(switches, whole))
    fuzzFailure("the next block's window finds other messages than the samples laid out whole");
  return 0;
}
