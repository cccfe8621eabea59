/*
 * Stores a button's look, copying the colours but only pointing to the icon, whose texture is
 * fetched when texture() is called.
 */
#include "ButtonStyle.h"

#include "LazyTexture.h"

ButtonStyle::ButtonStyle() : ButtonStyle(ROUNDED, nullptr, nullptr, nullptr, 0.f) {}

ButtonStyle::ButtonStyle(std::int32_t kind, const irr::video::SColor* cornerColors, const LazyTexture* iconTexture,
                         const irr::video::SColor* text, irr::f32 iconRotation)
    : style(kind),
      hasColors(cornerColors != nullptr),
      icon(iconTexture),
      textColor(text ? *text : irr::video::SColor(0)),
      hasTextColor(text != nullptr),
      rotation(iconRotation) {
  // Without given colours all four become zero, so hasColors is what tells them from real ones.
  for (int i = 0; i < 4; ++i) colors[i] = cornerColors ? cornerColors[i] : irr::video::SColor(0);
}

irr::video::ITexture* ButtonStyle::texture() const { return icon ? icon->get() : nullptr; }
