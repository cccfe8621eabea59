#ifndef VANTREL_SCROLLBARIMAGESKINEXTENSION_H
#define VANTREL_SCROLLBARIMAGESKINEXTENSION_H

#include "ScrollBarSkinExtension.h"

class Drawer2D;

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A scroll bar whose track and thumb are tinted nine-patch images, each with its border inside
// its rectangle. Without both textures the bar is drawn as plain rectangles.
class ScrollBarImageSkinExtension : public ScrollBarSkinExtension {
 public:
  // colors: {thumb tint, track tint}. cornerFraction: the share of the texture each corner takes;
  // cornerSize: the drawn corners in pixels. A widening above 0.001 makes the thumb wider than the
  // bar on both sides by that fraction of its width, unclipped.
  ScrollBarImageSkinExtension(IExtendableSkin* skin, const std::array<irr::video::SColor, 2>& colors,
                              irr::f32 diagonalFraction, irr::f32 extentFraction, Drawer2D* drawer,
                              irr::f32 cornerFraction, irr::f32 cornerSize, irr::f32 thumbWidening,
                              irr::video::ITexture* thumbTexture, irr::video::ITexture* trackTexture);

  void drawScrollbar(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& thumb,
                     const irr::core::rect<irr::s32>& bar, const irr::core::rect<irr::s32>* clip) override;

 private:
  Drawer2D* drawer;
  irr::video::ITexture* thumbTexture;
  irr::video::ITexture* trackTexture;
  irr::f32 cornerFraction;
  irr::f32 cornerSize;
  irr::f32 thumbWidening;
};

#endif
