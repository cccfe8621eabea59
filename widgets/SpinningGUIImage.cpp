/*
 * Draws an image rotated by an angle worked out afresh from the running time in each draw. No
 * angle is stored between frames, so a skipped or late frame does not slow the turning.
 */
#include "SpinningGUIImage.h"

#include "Drawer2D.h"
#include "redrawRequest.h"
#include "timing.h"

using namespace irr;

SpinningGUIImage::SpinningGUIImage(double revolutionsPerSecond, Drawer2D* drawer, video::ITexture* image,
                                   gui::IGUIEnvironment* environment, f32 recommendedSpace, bool keepRatio, s32 id,
                                   video::SColor color, void* data, gui::IGUIElement* parent,
                                   const core::rect<s32>& rectangle)
    : BeautifulGUIImage(drawer, image, environment, recommendedSpace, keepRatio, id, color, data, parent, rectangle),
      degreesPerSecond(revolutionsPerSecond * 360.0) {}

// The new rate applies to the whole running time, so the picture jumps: at 10 seconds, going from
// 0.25 to 0.5 revolutions per second changes the angle from 900 to 1800 degrees.
void SpinningGUIImage::setFrequency(double revolutionsPerSecond) { degreesPerSecond = revolutionsPerSecond * 360.0; }

f32 SpinningGUIImage::getAngle() const { return static_cast<f32>(getSecs() * degreesPerSecond); }

void SpinningGUIImage::draw() {
  // Returning here also skips the redraw request, so a hidden image keeps no frames coming.
  if (!isVisible() || !texture) return;
  drawWithDrawer([this](Drawer2D& drawer, const core::rect<s32>& target) {
    const core::vector2df centre(0.5f * static_cast<f32>(target.UpperLeftCorner.X) +
                                     0.5f * static_cast<f32>(target.LowerRightCorner.X),
                                 0.5f * static_cast<f32>(target.UpperLeftCorner.Y) +
                                     0.5f * static_cast<f32>(target.LowerRightCorner.Y));
    const core::dimension2df size(static_cast<f32>(target.getWidth()), static_cast<f32>(target.getHeight()));
    drawer.draw(texture, centre, size, getAngle(), core::vector2df(0.5f, 0.5f));
  });
  // Bypasses BeautifulGUIImage::draw(), as the picture is already drawn above.
  IAggregatableGUIElement::draw();
  // It turns for as long as it shows.
  requestRedraw();
}
