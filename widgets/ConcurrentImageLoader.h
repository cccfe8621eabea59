#ifndef VANTREL_CONCURRENTIMAGELOADER_H
#define VANTREL_CONCURRENTIMAGELOADER_H

#include "ITextureLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace irr {
class IrrlichtDevice;
namespace video {
class IImage;
class ITexture;
}  // namespace video
}  // namespace irr

class ConcurrentImageLoaderPrivate;

// Decodes image files on a worker thread and hands the results back on the main thread, inside
// update(), where textures are made from them; nothing touches textures off the main thread.
// Callbacks run in the order of the requests. Requests still open when the loader is destroyed
// are dropped without their callbacks.
class ConcurrentImageLoader : public ITextureLoader {
 public:
  // Takes the image, or null when the file cannot be read.
  using ImageCallback = std::function<void(irr::video::IImage*)>;

  explicit ConcurrentImageLoader(irr::IrrlichtDevice* device);
  ~ConcurrentImageLoader() override;
  ConcurrentImageLoader(const ConcurrentImageLoader&) = delete;
  ConcurrentImageLoader& operator=(const ConcurrentImageLoader&) = delete;

  // Returns at once; the callback owns the image.
  void loadImage(const std::string& path, ImageCallback callback);
  // A texture the driver already holds (named by the absolute path or by the path as given) is
  // handed over at once, before this returns; otherwise the file is decoded in the background
  // and its texture, named by the absolute path, is handed over in a later update.
  void loadTexture(const std::string& path, TextureCallback callback) override;
  // Delivers the finished requests; main thread, once per frame. Callbacks may ask for more.
  void update();

 private:
  std::unique_ptr<ConcurrentImageLoaderPrivate> d;
};

#endif
