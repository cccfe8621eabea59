#ifndef VANTREL_BUTTONSTYLE_H
#define VANTREL_BUTTONSTYLE_H

#include <SColor.h>

#include <cstdint>

class LazyTexture;

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The look of one button in one skin mode.
class ButtonStyle {
 public:
  // Any other value draws no background.
  enum Style : std::int32_t {
    ROUNDED = 0,   // the skin's button frame, tinted with the first colour
    IMAGE = 1,     // the skin's button image with four corner colours
    GRADIENT = 2,  // a plain rectangle with four corner colours
  };

  ButtonStyle();
  // colors: four corner colours (upper left, upper right, lower left, lower right) or null;
  // icon: null for none, else loaded when first drawn; textColor: null for none; rotation of the
  // icon in degrees.
  ButtonStyle(std::int32_t kind, const irr::video::SColor* colors, const LazyTexture* icon,
              const irr::video::SColor* textColor, irr::f32 rotation);

  // The icon drawn over the background, loaded now if it was not yet; null for none.
  irr::video::ITexture* texture() const;

  std::int32_t style;
  irr::video::SColor colors[4];
  bool hasColors;
  // Not owned.
  const LazyTexture* icon;
  irr::video::SColor textColor;
  bool hasTextColor;
  irr::f32 rotation;
};

#endif
