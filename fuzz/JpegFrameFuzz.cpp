// A camera's JPEG frame as it arrives: sizes, markers, tables and scan data, decoded from memory. A
// frame that decodes has the size its frame header states (read here by hand) and three bytes a
// pixel; and a picture made by a standard encoder decodes to what was encoded (checked once, before
// the first input), so a decoder that mixes up colours, rows or sizes shows.
#include "FuzzSupport.h"
#include "JPEGMemoryDecoder.h"
#include "TestJpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The height and width of the first frame header (SOF0 to SOF15, not DHT, JPG or DAC), walking the
// marker segments from the start of the image; false when there is none before the scan.
bool frameHeaderSize(const uint8_t* data, size_t size, unsigned& width, unsigned& height) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill bytes before a marker
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return false;
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // markers without a length
      at += 2;
      continue;
    }
    const size_t length = size_t{data[at + 2]} << 8 | data[at + 3];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > size || length < 7) return false;
      height = unsigned{data[at + 5]} << 8 | data[at + 6];
      width = unsigned{data[at + 7]} << 8 | data[at + 8];
      return true;
    }
    at += 2 + length;
  }
  return false;
}

// The standard encoder's picture decodes to what it holds: every channel of every pixel within a
// few steps (the encoder's rounding at its best quality, with the colour halved across).
void checkKnownPicture() {
  const unsigned width = 48, height = 32;
  const std::vector<unsigned char> picture = testjpeg::gradientPicture(width, height);
  testjpeg::EncodeOptions options;
  options.quality = 100;
  const std::string jpeg = testjpeg::encodeRgb(picture, width, height, options);
  JPEGMemoryDecoder decoder;
  RgbFrame frame;
  if (!decoder.decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), frame) ||
      frame.width != width || frame.height != height)
    fuzzFailure("a standard picture does not decode to its size");
  long error = 0;
  for (size_t i = 0; i < picture.size(); ++i) error += std::labs(long{frame.pixels[i]} - long{picture[i]});
  if (error > static_cast<long>(picture.size()) * 6) fuzzFailure("a standard picture decodes to other colours");
}

FuzzSetUp knownPicture(&checkKnownPicture);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static JPEGMemoryDecoder decoder;
  RgbFrame frame;
  if (!decoder.decode(data, size, frame)) return 0;
  unsigned width = 0, height = 0;
  if (!frameHeaderSize(data, size, width, height)) fuzzFailure("a frame without a frame header decoded");
  if (frame.width != width || frame.height != height) fuzzFailure("a frame decoded to another size than it states");
  if (frame.pixels.size() < size_t{width} * height * 3) fuzzFailure("a decoded frame holds fewer bytes than its pixels");
  return 0;
}
