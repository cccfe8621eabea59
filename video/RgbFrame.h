#ifndef VANTREL_RGBFRAME_H
#define VANTREL_RGBFRAME_H

#include <cstddef>
#include <vector>

// A decoded picture: rows of three bytes per pixel, red first, no padding. The engine takes the
// bytes as they are for an R8G8B8 image.
struct RgbFrame {
  unsigned int width = 0;
  unsigned int height = 0;
  std::vector<unsigned char> pixels;

  // Sets the size; the bytes grow when needed and are kept otherwise.
  void resize(unsigned int newWidth, unsigned int newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.resize(size_t(newWidth) * newHeight * 3);
  }
};

#endif
