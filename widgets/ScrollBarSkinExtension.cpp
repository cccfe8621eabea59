/*
 * Works out the thumb's length for a bar and paints track and thumb in flat colours through the
 * video driver taken from the skin's device.
 */
#include "ScrollBarSkinExtension.h"

#include "IExtendableSkin.h"
#include "StackLayout.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

ScrollBarSkinExtension::ScrollBarSkinExtension(IExtendableSkin* extendableSkin,
                                               const std::array<video::SColor, 2>& colors, f32 ofDiagonal,
                                               f32 ofExtent)
    : IAggregatableSkinExtension(extendableSkin, false, false),
      thumbColor(colors[0]),
      trackColor(colors[1]),
      diagonalFraction(ofDiagonal),
      extentFraction(ofExtent),
      device(extendableSkin->getDevice()),
      driver(device->getVideoDriver()) {}

// With fractions of 0.3 of the extent and 0.1 of the diagonal, a bar of 200 on a diagonal of 1000
// gets min(60, 100) = 60.
s32 ScrollBarSkinExtension::getThumbLength(double screenDiagonal, s32 extent) const {
  return roundHalfAway(std::min(static_cast<double>(extentFraction) * extent,
                                static_cast<double>(diagonalFraction) * screenDiagonal));
}

void ScrollBarSkinExtension::drawScrollbar(gui::IGUIElement*, const core::rect<s32>& thumb,
                                           const core::rect<s32>& bar, const core::rect<s32>* clip) {
  // The track goes first, or it would cover the thumb.
  driver->draw2DRectangle(trackColor, bar, clip);
  driver->draw2DRectangle(thumbColor, thumb, clip);
}
