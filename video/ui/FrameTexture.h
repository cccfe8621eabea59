#ifndef VANTREL_FRAMETEXTURE_H
#define VANTREL_FRAMETEXTURE_H

#include "IFrameTexture.h"

#include <string>

namespace irr {
namespace video {
class IVideoDriver;
}
}  // namespace irr

// A stream's frames as one engine texture, remade for each frame without mip maps and removed
// from the driver with this object.
class FrameTexture : public IFrameTexture {
 public:
  explicit FrameTexture(irr::video::IVideoDriver* driver);
  ~FrameTexture() override;
  FrameTexture(const FrameTexture&) = delete;
  FrameTexture& operator=(const FrameTexture&) = delete;

  void show(const RgbFrame& frame) override;
  irr::video::ITexture* get() const override { return texture; }

 private:
  irr::video::IVideoDriver* driver;
  std::string name;
  irr::video::ITexture* texture = nullptr;
};

#endif
