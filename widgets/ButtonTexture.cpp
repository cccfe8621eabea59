/*
 * Draws a button's frame from one texture, with corners sized to suit both the screen and the
 * button; without a texture nothing is drawn.
 */
#include "ButtonTexture.h"

#include "Drawer2D.h"
#include "SkinRects.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using namespace irr;

ButtonTexture::ButtonTexture(video::IVideoDriver* videoDriver, Drawer2D* drawer2D, const std::string& path,
                             f32 corner, f32 screen)
    : driver(videoDriver),
      drawer(drawer2D),
      texture(videoDriver, path.c_str()),
      cornerRatio(corner),
      screenRatio(screen) {}

void ButtonTexture::drawButton(const core::rect<s32>& rect, const core::rect<s32>* clip, const video::SColor* tint,
                               bool noInset) {
  irr::video::ITexture* image = texture.get();
  if (!image) return;
  const core::dimension2du screen = driver->getScreenSize();
  const s32 byScreen = static_cast<s32>(std::lround(static_cast<f32>(std::min(screen.Width, screen.Height)) * screenRatio));
  const s32 byRect =
      static_cast<s32>(std::lround(static_cast<f32>(std::min(rect.getWidth(), rect.getHeight())) * cornerRatio));
  // The smaller size wins, so small buttons do not get oversized corners. With ratios of 0.02 for
  // the screen and 0.25 for the corner, a 1920 by 1080 screen allows 22 pixels and a 200 by 60
  // button 15, so 15 is used.
  const s32 corner = std::min(byScreen, byRect);
  const s32 inset = noInset ? 0 : corner;
  drawer->drawRectWithCorner(toFloatRect(shrunkRect(rect, inset)), cornerRatio, static_cast<f32>(corner), image,
                             tint ? *tint : video::SColor(0xffffffff), clip);
}
