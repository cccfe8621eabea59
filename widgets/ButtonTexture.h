#ifndef VANTREL_BUTTONTEXTURE_H
#define VANTREL_BUTTONTEXTURE_H

#include "LazyTexture.h"

#include <SColor.h>
#include <rect.h>

#include <string>

class Drawer2D;

namespace irr {
namespace video {
class IVideoDriver;
class ITexture;
}  // namespace video
}  // namespace irr

// An image stretched over a rectangle with undistorted corners. The corner is cornerRatio of the
// rectangle's smaller side, but at most screenRatio of the screen's smaller side.
class ButtonTexture {
 public:
  // The file is loaded when the button is first drawn (or its texture asked for); a file that does
  // not load leaves the texture null, and drawing does nothing.
  ButtonTexture(irr::video::IVideoDriver* driver, Drawer2D* drawer, const std::string& path,
                irr::f32 cornerRatio, irr::f32 screenRatio);

  // Without noInset the rounded shape covers exactly rect; with it, it reaches one corner size
  // beyond rect. tint: null for white.
  void drawButton(const irr::core::rect<irr::s32>& rect, const irr::core::rect<irr::s32>* clip,
                  const irr::video::SColor* tint, bool noInset);

  irr::video::ITexture* getTexture() const { return texture.get(); }

 private:
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  // Stays in the engine's texture cache once loaded.
  LazyTexture texture;
  irr::f32 cornerRatio;
  irr::f32 screenRatio;
};

#endif
