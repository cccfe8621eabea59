// Prints the Mode S messages found in a recording of 1090 MHz I/Q samples (2 Msps, unsigned 8-bit,
// I then Q), one line each in the usual form with its parity state:
//   *8d4840d6202cc371c32ce0576098; DF17 4840D6 CRC ok
// Every message that passed the demodulator is printed, also those whose parity failed; the last
// line counts the usable ones (good parity or repaired).
#include "ModeSReceiver.h"

#include <cstdio>
#include <vector>

namespace {

void printMessage(const ModeSMessage& message) {
  std::printf("*");
  for (int k = 0; k < message.bits / 8; ++k) std::printf("%02x", message.bytes[k]);
  std::printf("; DF%d %06X ", message.downlinkFormat, message.address);
  if (!message.crcOk) {
    std::printf("CRC bad\n");
  } else if (message.repairedBits >= 256) {
    std::printf("CRC repaired (bits %d and %d)\n", message.repairedBits % 256, message.repairedBits / 256);
  } else if (message.repairedBits >= 0) {
    std::printf("CRC repaired (bit %d)\n", message.repairedBits);
  } else {
    std::printf("CRC ok\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <I/Q recording at 1090 MHz, 2 Msps, unsigned 8-bit>\n", argv[0]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  ModeSSampleWindow window;
  ModeSReceiver receiver;
  std::vector<uint8_t> block(ModeSSampleWindow::BLOCK_BYTES);
  unsigned usable = 0;
  size_t length = 0;
  while ((length = std::fread(block.data(), 1, block.size(), file)) > 0) {
    window.addBlock(block.data(), length);
    receiver.takeSamples(window);
    receiver.demodulate(0, [&usable](const ModeSMessage& message) {
      printMessage(message);
      usable += message.crcOk ? 1 : 0;
    });
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "%s: read error\n", argv[1]);
    return 1;
  }
  std::printf("%u usable messages\n", usable);
  return 0;
}
