#include "ScrollBarSkinExtension.h"

#include "IExtendableSkin.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

ScrollBarSkinExtension::ScrollBarSkinExtension(IExtendableSkin* extendableSkin,
                                               const std::array<video::SColor, 2>& colors, f32 sizeFactor,
                                               f32 lengthFactor)
    : IAggregatableSkinExtension(extendableSkin, false, false),
      handleColor(colors[0]),
      trackColor(colors[1]),
      handleSizeFactor(sizeFactor),
      handleLengthFactor(lengthFactor),
      driver(extendableSkin->getDevice()->getVideoDriver()) {}

s32 ScrollBarSkinExtension::getHandleLength(s32 sizeValue, s32 barLength) const {
  return static_cast<s32>(std::lround(std::min(handleSizeFactor * sizeValue, handleLengthFactor * barLength)));
}

void ScrollBarSkinExtension::drawScrollbar(gui::IGUIElement* element, const core::rect<s32>& handle,
                                           const core::rect<s32>& track, const core::rect<s32>* clip) {
  driver->draw2DRectangle(trackColor, track, clip);
  driver->draw2DRectangle(handleColor, handle, clip);
}
