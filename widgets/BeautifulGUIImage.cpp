/*
 * Draws a texture as a layout element, through a viewport narrowed to the element's visible part.
 * draw() gives drawWithDrawer a callback; drawWithDrawer sets up the drawer, passes the callback
 * its target rectangle and then resets the state. The texture's aspect ratio goes to the base
 * class, and destination() asks for it there when the ratio is to be kept.
 */
#include "BeautifulGUIImage.h"

#include "Drawer2D.h"
#include "mathUtils.h"

#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

f32 textureAspectRatio(video::ITexture* texture) {
  if (!texture) return 1.0f;
  // The original size is that of the image itself; the driver may hold the texture at another
  // size, such as powers of two. An image of 200 by 100 gives 2.0.
  const core::dimension2du size = texture->getOriginalSize();
  if (size.Height == 0) return 1.0f;
  return static_cast<f32>(size.Width) / static_cast<f32>(size.Height);
}

BeautifulGUIImage::BeautifulGUIImage(Drawer2D* drawer2D, video::ITexture* image, gui::IGUIEnvironment* environment,
                                     f32 recommendedSpace, bool keepRatio, s32 id, video::SColor color, void* data,
                                     gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : IAggregatableGUIElement(environment, recommendedSpace, textureAspectRatio(image), recommendedSpace,
                              textureAspectRatio(image), keepRatio, false, id, data, parent, rectangle),
      texture(image),
      drawer(drawer2D),
      colors{color, color, color, color},
      keepAspectRatio(keepRatio) {
  setName("BeautifulGUIImage");
}

void BeautifulGUIImage::setColor(video::SColor color) {
  for (video::SColor& corner : colors) corner = color;
}

void BeautifulGUIImage::setColor(u32 index, video::SColor color) {
  if (index < 4) colors[index] = color;
}

void BeautifulGUIImage::setTexture(video::ITexture* image) {
  texture = image;
  const f32 ratio = textureAspectRatio(image);
  setAspectRatios(ratio, ratio);
  if (Parent) Parent->updateAbsolutePosition();
}

core::rect<s32> BeautifulGUIImage::destination() {
  return keepAspectRatio ? makeXic(AbsoluteRect, getAspectRatio()) : AbsoluteRect;
}

void BeautifulGUIImage::drawWithDrawer(
    const std::function<void(Drawer2D&, const core::rect<s32>&)>& drawTexture) {
  // An element scrolled out of view has no clip area; the driver would keep the old viewport.
  if (AbsoluteClippingRect.getWidth() <= 0 || AbsoluteClippingRect.getHeight() <= 0) return;
  video::IVideoDriver* driver = drawer->getDevice()->getVideoDriver();
  const core::rect<s32> viewport = driver->getViewPort();
  driver->setViewPort(AbsoluteClippingRect);
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  drawer->setColors(colors);
  // Inside the viewport the clip's corner is the origin, hence the subtraction. An element from y
  // 50 to 150, clipped from y 80, gets a target from -30 to 70, so its upper 30 pixels are cut
  // off.
  core::rect<s32> target = destination();
  target -= AbsoluteClippingRect.UpperLeftCorner;
  drawTexture(*drawer, target);
  // Colour and wrapping go back to fixed values, the viewport to the one found on entry. draw()
  // relies on this, as the base class draws after it.
  drawer->setColor(video::SColor(0xffffffff));
  drawer->setTextureWrap(video::ETC_REPEAT, video::ETC_REPEAT);
  driver->setViewPort(viewport);
}

void BeautifulGUIImage::draw() {
  if (!isVisible() || !texture) return;
  drawWithDrawer([this](Drawer2D& drawer2D, const core::rect<s32>& target) { drawer2D.draw(texture, target, nullptr); });
  IAggregatableGUIElement::draw();
}
