// A camera's JPEG frame as it arrives: sizes, markers, tables and scan data, decoded from memory. A
// frame that decodes has the size its frame header states (read here by hand) and three bytes a
// pixel; and a picture made by a standard encoder in each colour model decodes to what was encoded
// (checked once, before the first input), so a decoder that mixes up colours, inks, rows or sizes
// shows.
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

// Whether the decoded frame shows the picture: its size, and every channel of every pixel within a
// few steps on average (the encoder's rounding, with the colour halved across where it subsamples).
bool decodesTo(const std::string& jpeg, const std::vector<unsigned char>& rgb, unsigned width, unsigned height) {
  JPEGMemoryDecoder decoder;
  RgbFrame frame;
  if (!decoder.decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), frame) ||
      frame.width != width || frame.height != height || frame.pixels.size() < rgb.size())
    return false;
  long error = 0;
  for (size_t i = 0; i < rgb.size(); ++i) error += std::labs(long{frame.pixels[i]} - long{rgb[i]});
  return error <= static_cast<long>(rgb.size()) * 6;
}

// A standard encoder's picture in each colour model a camera or a stored frame uses decodes to what
// it shows: RGB (stored as YCbCr), grey, and inverted CMYK stored as it is and as YCCK, whose
// pixels show each ink's value times the black's (in inverted CMYK 255 is no ink: all four at 255
// are white). The inks run in different directions, so one taken for another shows.
void checkKnownPictures() {
  const unsigned width = 48, height = 32;
  const std::vector<unsigned char> picture = testjpeg::gradientPicture(width, height);
  testjpeg::EncodeOptions options;
  options.quality = 100;
  if (!decodesTo(testjpeg::encodeRgb(picture, width, height, options), picture, width, height))
    fuzzFailure("an RGB picture decodes to another size or other colours");

  std::vector<unsigned char> grey(size_t{width} * height), greyShown;
  std::vector<unsigned char> cmyk, cmykShown;
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      const unsigned c = 255 - x * 4, m = 100 + y * 4, yellow = 60 + x * 3, k = 255 - y * 2;
      grey[size_t{y} * width + x] = static_cast<unsigned char>(x * 5);
      greyShown.insert(greyShown.end(), 3, static_cast<unsigned char>(x * 5));
      cmyk.insert(cmyk.end(), {static_cast<unsigned char>(c), static_cast<unsigned char>(m),
                               static_cast<unsigned char>(yellow), static_cast<unsigned char>(k)});
      cmykShown.insert(cmykShown.end(), {static_cast<unsigned char>(c * k / 255), static_cast<unsigned char>(m * k / 255),
                                         static_cast<unsigned char>(yellow * k / 255)});
    }
  }
  if (!decodesTo(testjpeg::encodeGray(grey, width, height), greyShown, width, height))
    fuzzFailure("a grey picture decodes to another size or other shades");
  if (!decodesTo(testjpeg::encodeInvertedCmyk(cmyk, width, height), cmykShown, width, height))
    fuzzFailure("a CMYK picture decodes to another size or other colours");
  if (!decodesTo(testjpeg::encodeInvertedCmyk(cmyk, width, height, true), cmykShown, width, height))
    fuzzFailure("a YCCK picture decodes to another size or other colours");
}

FuzzSetUp knownPictures(&checkKnownPictures);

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
