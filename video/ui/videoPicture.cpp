/*
 * Draws one video picture into an area, blacking it before the texture is looked at, so that a
 * missing picture leaves black and not old pixels.
 */
#include "videoPicture.h"

#include "Drawer2D.h"
#include "mathUtils.h"

#include <ITexture.h>
#include <IVideoDriver.h>

void renderVideoTexture(irr::video::IVideoDriver* driver, Drawer2D* drawer, const irr::core::rect<int>& area,
                        irr::video::ITexture* texture, bool clear) {
  if (clear) driver->draw2DRectangle(irr::video::SColor(255, 0, 0, 0), area);
  if (!texture || !drawer) return;
  const irr::core::dimension2du size = texture->getOriginalSize();
  // A texture without height would make the aspect divide by zero.
  if (size.Width == 0 || size.Height == 0) return;
  drawer->draw(texture, makeXic(area, static_cast<float>(size.Width) / static_cast<float>(size.Height)));
}
