#ifndef VANTREL_SCROLLBARIMAGESKINEXTENSION_H
#define VANTREL_SCROLLBARIMAGESKINEXTENSION_H

#include "ScrollBarSkinExtension.h"

class Drawer2D;

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A scroll bar whose track and handle are tinted nine-patch images.
class ScrollBarImageSkinExtension : public ScrollBarSkinExtension {
 public:
  // A widening above 0.001 makes the handle wider than the track on both sides by that
  // fraction of its width. Without both textures the bar is drawn as plain rectangles.
  ScrollBarImageSkinExtension(IExtendableSkin* skin, const std::array<irr::video::SColor, 2>& colors,
                              irr::f32 handleSizeFactor, irr::f32 handleLengthFactor, Drawer2D* drawer,
                              irr::f32 cornerProportion, irr::f32 cornerSize, irr::f32 handleWidening,
                              irr::video::ITexture* handleTexture, irr::video::ITexture* trackTexture);

  void drawScrollbar(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& handle,
                     const irr::core::rect<irr::s32>& track, const irr::core::rect<irr::s32>* clip) override;

 private:
  Drawer2D* drawer;
  irr::f32 cornerProportion;
  irr::f32 cornerSize;
  irr::f32 handleWidening;
  irr::video::ITexture* handleTexture;
  irr::video::ITexture* trackTexture;
};

#endif
