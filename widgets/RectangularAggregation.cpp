/*
 * Draws sunken panes as a plain one-colour outline, cut to the clip rectangle when there is one.
 */
#include "RectangularAggregation.h"

#include "IExtendableSkin.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

RectangularAggregation::RectangularAggregation(IExtendableSkin* extendableSkin)
    : AggregateSkinExtension(extendableSkin, false, true, nullptr, nullptr, false) {}

void RectangularAggregation::drawSunkenPane(gui::IGUIElement*, const core::rect<s32>& rect,
                                            const core::rect<s32>* clip) {
  core::rect<s32> area = rect;
  if (clip) {
    // The rectangle itself is cut, so a partly clipped pane still gets a closed outline, running
    // along the clip's edge.
    area.UpperLeftCorner.X = std::max(area.UpperLeftCorner.X, clip->UpperLeftCorner.X);
    area.UpperLeftCorner.Y = std::max(area.UpperLeftCorner.Y, clip->UpperLeftCorner.Y);
    area.LowerRightCorner.X = std::min(area.LowerRightCorner.X, clip->LowerRightCorner.X);
    area.LowerRightCorner.Y = std::min(area.LowerRightCorner.Y, clip->LowerRightCorner.Y);
  }
  // Without overlap the cut turns inside out: a pane from 60 to 100 clipped to 0 to 50 has width
  // -10, and nothing is drawn.
  if (area.getWidth() <= 0 || area.getHeight() <= 0) return;
  skin->getDevice()->getVideoDriver()->draw2DRectangleOutline(area, video::SColor(0xff40465b));
}
