#include "RectangularAggregation.h"

#include "IExtendableSkin.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

RectangularAggregation::RectangularAggregation(IExtendableSkin* extendableSkin)
    : AggregateSkinExtension(extendableSkin, false, true, nullptr, nullptr, false) {}

void RectangularAggregation::drawSunkenPane(gui::IGUIElement*, const core::rect<s32>& rect,
                                            const core::rect<s32>* clip) {
  core::rect<s32> area = rect;
  if (clip) area.clipAgainst(*clip);
  if (area.getWidth() <= 0 || area.getHeight() <= 0) return;
  skin->getDevice()->getVideoDriver()->draw2DRectangle(video::SColor(0xff40465b), area);
}
