#ifndef VANTREL_SCROLLBARSKINEXTENSION_H
#define VANTREL_SCROLLBARSKINEXTENSION_H

#include "IAggregatableSkinExtension.h"

#include <SColor.h>

#include <array>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
}
}  // namespace irr

// A scroll bar drawn as two plain rectangles: the track and the thumb on it. Its two fractions
// size the thumb of every scroll bar drawn with it.
class ScrollBarSkinExtension : public IAggregatableSkinExtension {
 public:
  // colors: {thumb, track}. The thumb is at most diagonalFraction of the screen diagonal and at
  // most extentFraction of the bar's length.
  ScrollBarSkinExtension(IExtendableSkin* skin, const std::array<irr::video::SColor, 2>& colors,
                         irr::f32 diagonalFraction, irr::f32 extentFraction);

  // The thumb of a bar of the given length: the smaller of the two limits, rounded half away from
  // zero.
  irr::s32 getThumbLength(double screenDiagonal, irr::s32 extent) const;
  irr::IrrlichtDevice* getDevice() const { return device; }

  // The track fills the bar, the thumb lies over it; both clipped.
  virtual void drawScrollbar(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& thumb,
                             const irr::core::rect<irr::s32>& bar, const irr::core::rect<irr::s32>* clip);

 protected:
  irr::video::SColor thumbColor;
  irr::video::SColor trackColor;
  irr::f32 diagonalFraction;
  irr::f32 extentFraction;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
};

#endif
