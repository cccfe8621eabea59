/*
 * Draws the track first and the thumb over it, both through Drawer2D with the corner settings
 * given at construction. Both rectangles are shrunk by the corner size before the call, which
 * leaves room for the border. If either texture is missing, the whole call goes to the base class,
 * so image and plain parts are never mixed.
 */
#include "ScrollBarImageSkinExtension.h"

#include "Drawer2D.h"
#include "SkinRects.h"

using namespace irr;

ScrollBarImageSkinExtension::ScrollBarImageSkinExtension(IExtendableSkin* skin,
                                                         const std::array<video::SColor, 2>& colors,
                                                         f32 diagonalFraction, f32 extentFraction, Drawer2D* drawer2D,
                                                         f32 fraction, f32 size, f32 widening,
                                                         video::ITexture* thumb, video::ITexture* track)
    : ScrollBarSkinExtension(skin, colors, diagonalFraction, extentFraction),
      drawer(drawer2D),
      thumbTexture(thumb),
      trackTexture(track),
      cornerFraction(fraction),
      cornerSize(size),
      thumbWidening(widening) {}

void ScrollBarImageSkinExtension::drawScrollbar(gui::IGUIElement* element, const core::rect<s32>& thumb,
                                                const core::rect<s32>& bar, const core::rect<s32>* clip) {
  if (!thumbTexture || !trackTexture) {
    ScrollBarSkinExtension::drawScrollbar(element, thumb, bar, clip);
    return;
  }
  drawer->drawRectWithCorner(shrunkRect(toFloatRect(bar), cornerSize), cornerFraction, cornerSize, trackTexture,
                             trackColor, clip);
  // The negated comparison also sends NaN down the clipped path, with the thumb at its own width.
  if (!(thumbWidening > 0.001f)) {
    drawer->drawRectWithCorner(shrunkRect(toFloatRect(thumb), cornerSize), cornerFraction, cornerSize, thumbTexture,
                               thumbColor, clip);
    return;
  }
  // A widened thumb reaches past the bar on purpose, so it is not clipped.
  const f32 extra = static_cast<f32>(thumb.getWidth()) * thumbWidening;
  // Only the left and right edges move: with a thumb from 100 to 120 and a widening of 0.25, extra
  // is 5 and the result spans 95 to 125.
  const core::rect<s32> wide(static_cast<s32>(static_cast<f32>(thumb.UpperLeftCorner.X) - extra),
                             thumb.UpperLeftCorner.Y,
                             static_cast<s32>(static_cast<f32>(thumb.LowerRightCorner.X) + extra),
                             thumb.LowerRightCorner.Y);
  drawer->drawRectWithCorner(shrunkRect(toFloatRect(wide), cornerSize), cornerFraction, cornerSize, thumbTexture,
                             thumbColor, nullptr);
}
