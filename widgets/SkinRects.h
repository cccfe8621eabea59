#ifndef VANTREL_SKINRECTS_H
#define VANTREL_SKINRECTS_H

#include <rect.h>

// Rectangle arithmetic shared by the skin and its extensions.

inline irr::core::rect<irr::f32> toFloatRect(const irr::core::rect<irr::s32>& r) {
  return irr::core::rect<irr::f32>(static_cast<irr::f32>(r.UpperLeftCorner.X),
                                   static_cast<irr::f32>(r.UpperLeftCorner.Y),
                                   static_cast<irr::f32>(r.LowerRightCorner.X),
                                   static_cast<irr::f32>(r.LowerRightCorner.Y));
}

// The rectangle moved inward by `by` on every side (outward for a negative value).
template <typename T>
irr::core::rect<T> shrunkRect(const irr::core::rect<T>& r, T by) {
  return irr::core::rect<T>(r.UpperLeftCorner.X + by, r.UpperLeftCorner.Y + by, r.LowerRightCorner.X - by,
                            r.LowerRightCorner.Y - by);
}

#endif
