#ifndef VANTREL_JPEGMEMORYDECODER_H
#define VANTREL_JPEGMEMORYDECODER_H

#include "RefusedInputReport.h"
#include "RgbFrame.h"

#include <cstddef>
#include <vector>

struct jpeg_decompress_struct;

// Decodes one JPEG held in memory into an RGB frame. Anything libjpeg reports, a warning such as
// corrupt data included, abandons the frame (counted in the log) instead of ending the process, and
// a // stream that ends early is never read past. CMYK pictures (stored inverted, as is usual) become RGB.
// Keeps its working arrays between frames; not thread-safe.
class JPEGMemoryDecoder {
 public:
  // Pictures beyond this many pixels are refused before anything is allocated for them.
  static constexpr unsigned long kMaxPixels = 4096UL * 4096UL;

  // False when the bytes do not decode; the frame then holds nothing usable.
  bool decode(const unsigned char* bytes, size_t length, RgbFrame& frame);

 private:
  bool readJpeg(jpeg_decompress_struct* info, RgbFrame& frame);

  RefusedInputReport refused{"JPEG"};
  std::vector<unsigned char> cmykScratch;
  std::vector<unsigned char*> rows;
};

#endif
