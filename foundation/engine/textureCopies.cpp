#include "textureCopies.h"

#include <IImage.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrCompileConfig.h>
#include <dimension2d.h>

#include <malloc.h>

using namespace irr;

namespace {

// The members of the engine's OpenGL texture from its image size on, in their order. Reached only
// through the address of the image size, and only once the texture's own size accessors prove
// that both sizes lie where this says.
struct OpenGLTextureMembers {
  core::dimension2d<u32> imageSize;
  core::dimension2d<u32> textureSize;
  video::ECOLOR_FORMAT colorFormat;
  void* driver;
  video::IImage* image;
  video::IImage* mipImage;
};

OpenGLTextureMembers* membersOf(video::ITexture* texture) {
  if (texture->getDriverType() != video::EDT_OPENGL || texture->isRenderTarget()) return nullptr;
  auto* members = reinterpret_cast<OpenGLTextureMembers*>(const_cast<core::dimension2d<u32>*>(&texture->getOriginalSize()));
  if (&members->textureSize != &texture->getSize()) return nullptr;
  return members;
}

bool releaseCopyOf(video::ITexture* texture) {
  OpenGLTextureMembers* members = membersOf(texture);
  // A locked mipmap level is being written: its upload still needs the images.
  if (!members || !members->image || members->mipImage) return false;
  members->image->drop();
  members->image = nullptr;
  return true;
}

}  // namespace

size_t releaseTextureCopies(video::IVideoDriver* driver) {
#if IRRLICHT_VERSION_MAJOR == 1 && IRRLICHT_VERSION_MINOR == 8
  size_t released = 0;
  for (u32 i = 0; i < driver->getTextureCount(); ++i) {
    if (releaseCopyOf(driver->getTextureByIndex(i))) ++released;
  }
  // The copies lie between blocks still in use, where the allocator would keep their pages.
  if (released > 0) malloc_trim(0);
  return released;
#else
  (void)driver;
  return 0;
#endif
}
