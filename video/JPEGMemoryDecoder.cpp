#include "JPEGMemoryDecoder.h"


#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg's error manager with a way back: every error and warning jumps out of the decode.
// The jump carries libjpeg's text along, for the report.
struct AbandoningJpegErrors {
  jpeg_error_mgr base;
  jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void reportAndAbandonJpeg(j_common_ptr info) {
  auto* errors = reinterpret_cast<AbandoningJpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->text);
  longjmp(errors->jump, 1);
}

// Trace messages (level 1 and up) belong to normal decoding; warnings (-1) and advisories (0) mean
// the picture is damaged.
void abandonJpegOnWarning(j_common_ptr info, int level) {
  if (level <= 0) reportAndAbandonJpeg(info);
}

void ignoreJpegSource(j_decompress_ptr) {}

// Past the end of the block: a fake end-of-image marker, which libjpeg reports as a warning.
boolean endJpegSourceWithMarker(j_decompress_ptr info) {
  static const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};
  WARNMS(info, JWRN_JPEG_EOF);
  info->src->next_input_byte = kFakeEndOfImage;
  info->src->bytes_in_buffer = 2;
  return TRUE;
}

void skipJpegSource(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  const size_t skipped = size_t(count) < info->src->bytes_in_buffer ? size_t(count) : info->src->bytes_in_buffer;
  info->src->next_input_byte += skipped;
  info->src->bytes_in_buffer -= skipped;
}

bool acceptableJpegHeader(const jpeg_decompress_struct& info, RefusedInputReport& refused) {
  const unsigned long pixels = (unsigned long)info.image_width * info.image_height;
  if (pixels == 0 || pixels > JPEGMemoryDecoder::kMaxPixels) {
    refused.refuse("a picture of %ux%u pixels", info.image_width, info.image_height);
    return false;
  }
  if (info.num_components != 1 && info.num_components != 3 && info.num_components != 4) {
    refused.refuse("a picture of %d components", info.num_components);
    return false;
  }
  return true;
}

// Inverted CMYK as stored by most writers: each ink value times the black value.
void convertInvertedCmyk(const unsigned char* cmyk, RgbFrame& frame) {
  const size_t count = size_t(frame.width) * frame.height;
  unsigned char* out = frame.pixels.data();
  for (size_t i = 0; i < count; ++i, cmyk += 4, out += 3) {
    const float black = cmyk[3];
    out[0] = (unsigned char)(cmyk[0] * black / 255.0f);
    out[1] = (unsigned char)(cmyk[1] * black / 255.0f);
    out[2] = (unsigned char)(cmyk[2] * black / 255.0f);
  }
}

}  // namespace

bool JPEGMemoryDecoder::decode(const unsigned char* bytes, size_t length, RgbFrame& frame) {
  if (!bytes || length == 0) return false;
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof(info));
  AbandoningJpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = reportAndAbandonJpeg;
  errors.base.emit_message = abandonJpegOnWarning;
  jpeg_source_mgr source;
  source.next_input_byte = bytes;
  source.bytes_in_buffer = length;
  source.init_source = ignoreJpegSource;
  source.fill_input_buffer = endJpegSourceWithMarker;
  source.skip_input_data = skipJpegSource;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = ignoreJpegSource;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    refused.refuse("a picture libjpeg cannot read: %s", errors.text);
    return false;
  }
  jpeg_create_decompress(&info);
  info.src = &source;
  const bool decoded = readJpeg(&info, frame);
  jpeg_destroy_decompress(&info);
  return decoded;
}

// The jump out of libjpeg may leave this function at any call into it: it holds only plain data.
bool JPEGMemoryDecoder::readJpeg(jpeg_decompress_struct* info, RgbFrame& frame) {
  jpeg_read_header(info, TRUE);
  if (!acceptableJpegHeader(*info, refused)) return false;
  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  info->do_fancy_upsampling = FALSE;
  jpeg_start_decompress(info);

  frame.resize(info->output_width, info->output_height);
  const size_t rowBytes = size_t(info->output_components) * info->output_width;
  unsigned char* target = frame.pixels.data();
  if (cmyk) {
    if (cmykScratch.size() < rowBytes * info->output_height) cmykScratch.resize(rowBytes * info->output_height);
    target = cmykScratch.data();
  }
  if (rows.size() < info->output_height) rows.resize(info->output_height);
  for (unsigned int row = 0; row < info->output_height; ++row) rows[row] = target + row * rowBytes;
  while (info->output_scanline < info->output_height) {
    jpeg_read_scanlines(info, rows.data() + info->output_scanline, info->output_height - info->output_scanline);
  }
  jpeg_finish_decompress(info);
  if (cmyk) convertInvertedCmyk(cmykScratch.data(), frame);
  return true;
}
