#ifndef VANTREL_IFRAMETEXTURE_H
#define VANTREL_IFRAMETEXTURE_H

#include "RgbFrame.h"

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The engine texture of a stream's newest frame. The stream hands each decoded frame over on the
// main thread; the texture is made on the GUI side, so the receiving and decoding need no engine.
class IFrameTexture {
 public:
  virtual ~IFrameTexture() = default;
  // Replaces the texture by one of the frame.
  virtual void show(const RgbFrame& frame) = 0;
  // The texture of the newest frame shown, or null before the first.
  virtual irr::video::ITexture* get() const = 0;
};

#endif
