#include "ScrollBarImageSkinExtension.h"

#include "Drawer2D.h"
#include "SkinRects.h"

using namespace irr;

ScrollBarImageSkinExtension::ScrollBarImageSkinExtension(IExtendableSkin* skin,
                                                         const std::array<video::SColor, 2>& colors,
                                                         f32 handleSizeFactor, f32 handleLengthFactor,
                                                         Drawer2D* drawer2D, f32 proportion, f32 size, f32 widening,
                                                         video::ITexture* handle, video::ITexture* track)
    : ScrollBarSkinExtension(skin, colors, handleSizeFactor, handleLengthFactor),
      drawer(drawer2D),
      cornerProportion(proportion),
      cornerSize(size),
      handleWidening(widening),
      handleTexture(handle),
      trackTexture(track) {}

void ScrollBarImageSkinExtension::drawScrollbar(gui::IGUIElement* element, const core::rect<s32>& handle,
                                                const core::rect<s32>& track, const core::rect<s32>* clip) {
  if (!handleTexture || !trackTexture) {
    ScrollBarSkinExtension::drawScrollbar(element, handle, track, clip);
    return;
  }
  drawer->drawRectWithCorner(shrunkRect(toFloatRect(track), cornerSize), cornerProportion, cornerSize, trackTexture,
                             trackColor, clip);
  core::rect<f32> handleRect = toFloatRect(handle);
  const bool widened = handleWidening > 0.001f;
  if (widened) {
    const f32 extra = handleWidening * handleRect.getWidth();
    handleRect.UpperLeftCorner.X -= extra;
    handleRect.LowerRightCorner.X += extra;
  }
  // A widened handle reaches past the track on purpose, so only a plain one is clipped.
  drawer->drawRectWithCorner(shrunkRect(handleRect, cornerSize), cornerProportion, cornerSize, handleTexture,
                             handleColor, widened ? nullptr : clip);
}
