/*
 * Keeps a stream's newest frame in its texture and measures how fast frames arrive.
 */
#include "AVideoStream.h"

#include "redrawRequest.h"
#include "timing.h"

AVideoStream::AVideoStream(std::unique_ptr<IFrameTexture> texture, const std::string& id)
    : texture(std::move(texture)), id(id) {}

AVideoStream::~AVideoStream() = default;

irr::video::ITexture* AVideoStream::getTexture() const { return texture ? texture->get() : nullptr; }

void AVideoStream::showFrame(const RgbFrame& frame) {
  lastFrameTime = getSecs();
  ++framesCounted;
  // Whoever shows the stream draws the new frame.
  requestRedraw();
  if (texture) texture->show(frame);
}

void AVideoStream::measureFrameRate() {
  const double now = getSecs();
  // Shorter spans keep the old rate and go on counting. For example, 45 frames over 1.5 seconds
  // give 30.
  if (now - rateTime <= 1.0) return;
  frameRate = framesCounted / (now - rateTime);
  framesCounted = 0;
  rateTime = now;
}
