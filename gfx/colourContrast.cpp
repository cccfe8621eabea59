/*
 * Chooses a readable outline by turning sRGB channels into linear light, weighting them into a
 * luminance and comparing contrast ratios.
 */
#include "colourContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(irr::u32 channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(irr::video::SColor colour) {
  return 0.2126 * linear(colour.getRed()) + 0.7152 * linear(colour.getGreen()) + 0.0722 * linear(colour.getBlue());
}

double contrastRatio(irr::video::SColor a, irr::video::SColor b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

irr::video::SColor outlineColourFor(irr::video::SColor colour) {
  const irr::video::SColor black(0xff000000), white(0xffffffff);
  // Pure red has luminance 0.2126, so black wins with about 5.25 against 4.0; a tie also gives
  // black.
  return contrastRatio(colour, black) >= contrastRatio(colour, white) ? black : white;
}
