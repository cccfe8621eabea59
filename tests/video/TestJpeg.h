#ifndef VANTREL_TEST_TESTJPEG_H
#define VANTREL_TEST_TESTJPEG_H

// JPEG pictures made for the video tests with libjpeg's encoder, and the pieces of their files.

#include <cstdint>
#include <string>
#include <vector>

namespace testjpeg {

// A colourful test picture: smooth gradients with a few solid blocks, three bytes per pixel.
std::vector<unsigned char> gradientPicture(unsigned int width, unsigned int height);

struct EncodeOptions {
  int quality = 50;
  // Chroma subsampled 2 x 2 (RTP/JPEG type 1) or 2 x 1 (type 0).
  bool verticalSubsampling = true;
  unsigned int restartInterval = 0;
};

// A baseline JPEG of the picture.
std::string encodeRgb(const std::vector<unsigned char>& rgb, unsigned int width, unsigned int height,
                      const EncodeOptions& options = EncodeOptions());
// A JPEG stored as inverted CMYK (Adobe marker), as print programs write it; four bytes per pixel.
// With `asYcck` the file holds it colour-transformed (YCCK), as some of them store it.
std::string encodeInvertedCmyk(const std::vector<unsigned char>& cmyk, unsigned int width, unsigned int height,
                               bool asYcck = false);
// A grayscale JPEG; one byte per pixel.
std::string encodeGray(const std::vector<unsigned char>& gray, unsigned int width, unsigned int height);

// The body of each marker segment of the given kind (without marker and length), in file order.
std::vector<std::string> segments(const std::string& jpeg, unsigned char marker);
// The entropy-coded data after the scan header, up to the end-of-image marker.
std::string scanData(const std::string& jpeg);

}  // namespace testjpeg

#endif
