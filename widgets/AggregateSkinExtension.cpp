/*
 * Paints the background of a container in up to two layers: a flat fill, then a sunken frame taken
 * either from the skin's own 3D pane or from a texture. The constructor settles the colour and
 * corner size once, and drawSunkenPane only reads them.
 */
#include "AggregateSkinExtension.h"

#include "Drawer2D.h"
#include "IExtendableSkin.h"
#include "ScreenSizes.h"
#include "SkinRects.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {
constexpr f32 paneCornerProportion = 0.2f;
}

AggregateSkinExtension::AggregateSkinExtension(IExtendableSkin* extendableSkin, bool highlight, bool drawsSunkenPane,
                                               video::ITexture* paneTexture, const video::SColor* fillColor,
                                               bool pressedHighlight)
    : IAggregatableSkinExtension(extendableSkin, highlight, pressedHighlight),
      sunkenPane(drawsSunkenPane),
      texture(paneTexture),
      hasFill(fillColor != nullptr),
      fill(fillColor ? *fillColor : video::SColor(0)) {
  // Needs a skin with a live device and driver. A 1600 x 900 screen has a square root of 1200,
  // which gives corners of 6 pixels.
  const core::dimension2du screen = extendableSkin->getDevice()->getVideoDriver()->getScreenSize();
  cornerSize = static_cast<f32>(0.005 * ScreenSizes::unitOf(screen.Width, screen.Height));
}

void AggregateSkinExtension::drawSunkenPane(gui::IGUIElement* element, const core::rect<s32>& rect,
                                            const core::rect<s32>* clip) {
  // The fill goes first so that the frame lies over it, and it keeps to the caller's clip
  // unwidened.
  if (hasFill) skin->draw2DRectangle(element, fill, rect, clip);
  if (!sunkenPane) return;
  if (!texture) {
    skin->draw3DSunkenPane(element, skin->getColor(gui::EGDC_3D_HIGH_LIGHT), false, false, rect, clip);
    return;
  }
  // The frame lies outside the rectangle: the visible part of the rectangle is widened by the
  // corner size, so a clipped pane keeps its frame.
  core::rect<s32> paneClip;
  // With corners of 6, a rectangle from 10 to 110 clipped at 60 is visible from 10 to 60, and the
  // frame may draw from 4 to 66. An empty intersection must return before the widening, which
  // would turn it into a visible strip.
  if (clip) {
    core::rect<s32> visible = rect;
    visible.clipAgainst(*clip);
    if (visible.getWidth() <= 0 || visible.getHeight() <= 0) return;
    paneClip = core::rect<s32>(static_cast<s32>(static_cast<f32>(visible.UpperLeftCorner.X) - cornerSize),
                               static_cast<s32>(static_cast<f32>(visible.UpperLeftCorner.Y) - cornerSize),
                               static_cast<s32>(static_cast<f32>(visible.LowerRightCorner.X) + cornerSize),
                               static_cast<s32>(static_cast<f32>(visible.LowerRightCorner.Y) + cornerSize));
  }
  skin->getDrawer2D()->drawRectWithCorner(toFloatRect(rect), paneCornerProportion, cornerSize, texture,
                                          video::SColor(0xffffffff), clip ? &paneClip : nullptr);
}
