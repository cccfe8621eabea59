#ifndef VANTREL_BEAUTIFULGUIIMAGE_H
#define VANTREL_BEAUTIFULGUIIMAGE_H

#include "IAggregatableGUIElement.h"

#include <SColor.h>

class Drawer2D;

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A picture in an aggregate container: the texture stretched over the element, or fitted to the
// texture's own aspect ratio and centred, tinted by four corner colours. The texture stays with its
// owner. Without a texture nothing is drawn, not even highlights or children.
class BeautifulGUIImage : public IAggregatableGUIElement {
 public:
  BeautifulGUIImage(Drawer2D* drawer, irr::video::ITexture* texture, irr::gui::IGUIEnvironment* environment,
                    irr::f32 recommendedSpace, bool keepAspectRatio, irr::s32 id, irr::video::SColor color,
                    void* data, irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle);

  void setColor(irr::video::SColor color);
  // Corners 0 to 3 in the drawer's order; other indexes change nothing.
  void setColor(irr::u32 index, irr::video::SColor color);
  // Takes the new texture's aspect ratio and lets the parent lay out again.
  void setTexture(irr::video::ITexture* texture);
  irr::video::ITexture* getTexture() const { return texture; }

  void draw() override;

 protected:
  // Where the texture goes, in screen pixels.
  irr::core::rect<irr::s32> destination();
  // Draws with the drawer set up for the element (clip as viewport, clamped, tinted); the
  // destination is in viewport pixels.
  void drawWithDrawer(const std::function<void(Drawer2D&, const irr::core::rect<irr::s32>&)>& drawTexture);
  irr::video::ITexture* texture;

 private:
  Drawer2D* drawer;
  irr::video::SColor colors[4];
  bool keepAspectRatio;
};

// Width over height of the texture's original size; 1 without a texture or without height.
irr::f32 textureAspectRatio(irr::video::ITexture* texture);

#endif
