#ifndef VANTREL_LAZYTEXTURE_H
#define VANTREL_LAZYTEXTURE_H

// A texture of an image file that is loaded the first time it is asked for, normally when it is
// first drawn: a panel on a page not shown yet, or a picture only a chooser shows, then costs no
// memory (the driver keeps each texture with its mipmaps). The driver's cache owns the texture, so
// every holder of the same file shares it. It gets mipmaps as the driver would have made it when
// the holder was made: a texture first drawn where mipmaps are turned off for a while (the moving
// map draws so) still draws as one loaded at once.

#include <path.h>

#include <utility>

namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

class LazyTexture {
 public:
  LazyTexture(irr::video::IVideoDriver* driver, irr::io::path file);

  // The texture, loaded now when this is the first call; null when the file cannot be loaded (tried
  // once, as a texture loaded at once would be).
  irr::video::ITexture* get() const;
  bool isLoaded() const { return tried; }

 private:
  irr::video::IVideoDriver* driver;
  irr::io::path file;
  bool mipmaps;
  mutable irr::video::ITexture* texture = nullptr;
  mutable bool tried = false;
};

#endif
