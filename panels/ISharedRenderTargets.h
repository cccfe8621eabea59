#ifndef VANTREL_ISHAREDRENDERTARGETS_H
#define VANTREL_ISHAREDRENDERTARGETS_H

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The render targets the panels share: a texture per owner and id, reused while its owner keeps
// asking for the same size, and how their images must be drawn.
class ISharedRenderTargets {
 public:
  // A square render target of size pixels; null when the driver cannot make one.
  virtual irr::video::ITexture* requestRTT(void* owner, int id, int size) = 0;
  virtual void removeRequest(irr::video::ITexture* texture, void* owner, int id) = 0;
  // Whether render-target images must be flipped vertically when drawn on screen.
  virtual bool shallMirrorRTTsVertically() const = 0;

 protected:
  ~ISharedRenderTargets() = default;
};

#endif
