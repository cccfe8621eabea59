#ifndef VANTREL_ICONCURRENTJPEGDECODER_H
#define VANTREL_ICONCURRENTJPEGDECODER_H

#include "RgbFrame.h"

#include <cstdint>
#include <functional>

// Decodes JPEG frames away from the caller's thread and hands each result back on that thread.
class IConcurrentJPEGDecoder {
 public:
  // The decoded frame, or null when the frame did not decode. The frame may be read until the
  // callback returns.
  using FrameCallback = std::function<void(const RgbFrame* frame)>;

  virtual ~IConcurrentJPEGDecoder() = default;
  // Queues a frame; a request not yet begun is replaced by the newer one. The bytes may change or go
  // as soon as the call returns.
  virtual void startDecoding(const unsigned char* bytes, uint32_t length, FrameCallback callback) = 0;
  // Calls the callback of a finished decode, on the caller's thread.
  virtual void update() = 0;
};

#endif
