/*
 * Checks the contrast ratio of two colours against known values, in both argument orders and with
 * differing alpha, and then that the outline colour chosen for a text colour stands out from it.
 */
#include "colourContrast.h"

#include <gtest/gtest.h>

#include <algorithm>

using irr::video::SColor;

TEST(ColourContrast, RatiosAreWCAGsAndIgnoreAlpha) {
  const struct {
    SColor a, b;
    double ratio;
  } cases[] = {
      {SColor(0xff000000), SColor(0xffffffff), 21.0},
      {SColor(0xffffffff), SColor(0xff000000), 21.0},
      {SColor(0xff777777), SColor(0xffffffff), 4.48},
      {SColor(0xff767676), SColor(0xffffffff), 4.54},
      {SColor(0xffc900d0), SColor(0xffc8c8c8), 2.86},
      {SColor(0x20123456), SColor(0xff123456), 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a.color;
}

// Whatever the text's colour, its outline reads against it: black for light colours, white for dark ones.
TEST(ColourContrast, TheOutlineOfEveryColourReadsAgainstIt) {
  EXPECT_EQ(outlineColourFor(SColor(0xffffffff)).color, 0xff000000u);
  EXPECT_EQ(outlineColourFor(SColor(0xff000000)).color, 0xffffffffu);
  EXPECT_EQ(outlineColourFor(SColor(0xff518949)).color, 0xff000000u);  // the dark map's land
  EXPECT_EQ(outlineColourFor(SColor(0xff0012b4)).color, 0xffffffffu);  // the light map's navaid labels
  // The search starts from 21, the highest possible ratio. A colour's ratios to black and to white
  // multiply to 21, so the better one is at least the root of 21, about 4.58, which is why 4.5 can
  // hold throughout.
  double weakest = 21;
  for (irr::u32 r = 0; r < 256; r += 5)
    for (irr::u32 g = 0; g < 256; g += 5)
      for (irr::u32 b = 0; b < 256; b += 5) {
        const SColor colour(255, r, g, b);
        weakest = std::min(weakest, contrastRatio(colour, outlineColourFor(colour)));
      }
  EXPECT_GE(weakest, 4.5);
}
