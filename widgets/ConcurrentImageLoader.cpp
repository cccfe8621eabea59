/*
 * Puts textures on top of a queue of background image decodes. A texture request that the driver
 * cannot answer becomes an image request whose callback makes the texture, so both kinds share one
 * path and surface in update().
 */
#include "ConcurrentImageLoader.h"

#include "ConcurrentImageLoaderPrivate.h"

#include <IFileSystem.h>
#include <IImage.h>
#include <IVideoDriver.h>

using namespace irr;

ConcurrentImageLoader::ConcurrentImageLoader(IrrlichtDevice* device)
    : d(std::make_unique<ConcurrentImageLoaderPrivate>(device)) {}

ConcurrentImageLoader::~ConcurrentImageLoader() = default;

void ConcurrentImageLoader::loadImage(const std::string& path, ImageCallback callback) {
  d->request(ConcurrentImageLoaderPrivate::LoadInfo{path, std::move(callback), nullptr});
}

void ConcurrentImageLoader::loadTexture(const std::string& path, TextureCallback callback) {
  video::IVideoDriver* driver = d->getDriver();
  const io::path absolute = d->getFileSystem()->getAbsolutePath(path.c_str());
  video::ITexture* known = driver->findTexture(absolute);
  if (!known) known = driver->findTexture(path.c_str());
  if (known) {
    callback(known);
    return;
  }
  // The callback runs in a later update(), so it holds its own copies of the path and callback.
  loadImage(path, [driver, absolute, callback](video::IImage* image) {
    if (!image) {
      callback(nullptr);
      return;
    }
    video::ITexture* texture = driver->addTexture(absolute, image);
    // An image callback owns its image, and the texture no longer needs it.
    image->drop();
    callback(texture);
  });
}

void ConcurrentImageLoader::update() { d->deliver(); }
