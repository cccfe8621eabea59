#ifndef VANTREL_ITEXTURELOADER_H
#define VANTREL_ITEXTURELOADER_H

#include <functional>
#include <string>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes textures of image files without blocking the main thread: the file is decoded elsewhere
// and the texture made and handed over on the main thread.
class ITextureLoader {
 public:
  // Gets the texture, or null when the file cannot be read; the driver's cache keeps it.
  using TextureCallback = std::function<void(irr::video::ITexture*)>;

  virtual ~ITextureLoader() = default;
  // Calls back at once, before returning, when the driver already holds the texture of that file,
  // otherwise in a later frame.
  virtual void loadTexture(const std::string& path, TextureCallback callback) = 0;
};

#endif
