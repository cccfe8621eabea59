/*
 * Makes JPEG files in memory with libjpeg and takes them apart again. The encoders share
 * compressTestJpeg() and differ in components, colour space and options. segments() and scanData()
 * start behind the two-byte start-of-image marker and hop from segment to segment by the length
 * fields, which relies on the plain layout libjpeg writes here: no fill bytes between segments and
 * a single scan.
 */
#include "TestJpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testjpeg {

// Red rises from left to right, green from top to bottom, and blue alternates between 40 and 200
// in squares of 16 pixels. At width 160, x = 80 gives red 80 * 255 / 159 = 128. Width and height
// must be at least 2, as the slopes divide by one less.
std::vector<unsigned char> gradientPicture(unsigned int width, unsigned int height) {
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
      p[0] = (unsigned char)(x * 255 / (width - 1));
      p[1] = (unsigned char)(y * 255 / (height - 1));
      p[2] = (unsigned char)(((x / 16 + y / 16) % 2) ? 200 : 40);
    }
  }
  return rgb;
}

namespace {

std::string compressTestJpeg(const unsigned char* pixels, unsigned int width, unsigned int height, int components,
                             J_COLOR_SPACE space, const EncodeOptions& options, J_COLOR_SPACE stored = JCS_UNKNOWN) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // With a null pointer and size 0 libjpeg allocates the buffer itself. Destroying the compressor
  // does not release it, so it is copied and freed at the end.
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = space;
  // Needs in_color_space to be set already, and resets the other parameters, so colour space,
  // quality, sampling and restart interval must follow it.
  jpeg_set_defaults(&info);
  if (stored != JCS_UNKNOWN) jpeg_set_colorspace(&info, stored);
  jpeg_set_quality(&info, options.quality, TRUE);
  // libjpeg stores RGB input as YCbCr, so component 0 is luma. Factors 2 x 2 against the chroma's
  // 1 x 1 give one chroma sample per four pixels, 2 x 1 one per two.
  if (space == JCS_RGB) {
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = options.verticalSubsampling ? 2 : 1;
  }
  info.restart_interval = options.restartInterval;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    // jpeg_write_scanlines() advances next_scanline, which moves the row and ends the loop.
    JSAMPROW row = const_cast<unsigned char*>(pixels) + size_t(info.next_scanline) * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string jpeg(reinterpret_cast<char*>(out), outSize);
  std::free(out);
  return jpeg;
}

}  // namespace

std::string encodeRgb(const std::vector<unsigned char>& rgb, unsigned int width, unsigned int height,
                      const EncodeOptions& options) {
  return compressTestJpeg(rgb.data(), width, height, 3, JCS_RGB, options);
}

std::string encodeInvertedCmyk(const std::vector<unsigned char>& cmyk, unsigned int width, unsigned int height,
                               bool asYcck) {
  EncodeOptions options;
  options.quality = 95;
  return compressTestJpeg(cmyk.data(), width, height, 4, JCS_CMYK, options, asYcck ? JCS_YCCK : JCS_UNKNOWN);
}

std::string encodeGray(const std::vector<unsigned char>& gray, unsigned int width, unsigned int height) {
  EncodeOptions options;
  options.quality = 95;
  return compressTestJpeg(gray.data(), width, height, 1, JCS_GRAYSCALE, options);
}

std::vector<std::string> segments(const std::string& jpeg, unsigned char marker) {
  std::vector<std::string> found;
  size_t at = 2;
  while (at + 4 <= jpeg.size() && (unsigned char)jpeg[at] == 0xFF) {
    const unsigned char kind = (unsigned char)jpeg[at + 1];
    const size_t length = size_t((unsigned char)jpeg[at + 2]) << 8 | (unsigned char)jpeg[at + 3];
    // The length counts its own two bytes but not the marker. For FF DB 00 43 it is 67: the body
    // has 65 bytes and the next segment starts 69 bytes on. The walk ends at the scan header
    // (0xDA), because entropy-coded data without a length follows.
    if (kind == marker) found.push_back(jpeg.substr(at + 4, length - 2));
    if (kind == 0xDA) break;
    at += 2 + length;
  }
  return found;
}

std::string scanData(const std::string& jpeg) {
  size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    const unsigned char kind = (unsigned char)jpeg[at + 1];
    const size_t length = size_t((unsigned char)jpeg[at + 2]) << 8 | (unsigned char)jpeg[at + 3];
    at += 2 + length;
    // By now `at` is behind the scan header; the 2 taken off is the end-of-image marker. In a file
    // of 1000 bytes with the scan starting at 623, 375 bytes are returned.
    if (kind == 0xDA) return jpeg.substr(at, jpeg.size() - 2 - at);
  }
  return std::string();
}

}  // namespace testjpeg
