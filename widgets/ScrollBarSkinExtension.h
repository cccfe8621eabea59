#ifndef VANTREL_SCROLLBARSKINEXTENSION_H
#define VANTREL_SCROLLBARSKINEXTENSION_H

#include "IAggregatableSkinExtension.h"

#include <SColor.h>

#include <array>

namespace irr {
namespace video {
class IVideoDriver;
}
}  // namespace irr

// A scroll bar drawn as two plain rectangles: the track and the handle on it.
class ScrollBarSkinExtension : public IAggregatableSkinExtension {
 public:
  // colors: {handle, track}.
  ScrollBarSkinExtension(IExtendableSkin* skin, const std::array<irr::video::SColor, 2>& colors,
                         irr::f32 handleSizeFactor, irr::f32 handleLengthFactor);

  // The handle length of a bar of the given length whose scroll-bar size value is sizeValue:
  // the smaller of the two factors' products, rounded to the nearest pixel.
  irr::s32 getHandleLength(irr::s32 sizeValue, irr::s32 barLength) const;

  virtual void drawScrollbar(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& handle,
                             const irr::core::rect<irr::s32>& track, const irr::core::rect<irr::s32>* clip);

 protected:
  irr::video::SColor handleColor;
  irr::video::SColor trackColor;
  irr::f32 handleSizeFactor;
  irr::f32 handleLengthFactor;
  irr::video::IVideoDriver* driver;
};

#endif
