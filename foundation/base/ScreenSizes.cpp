/*
 * Derives button and dialog sizes from one unit, the geometric mean of the screen's sides, so
 * swapping width and height changes only the portrait flag.
 */
#include "ScreenSizes.h"

#include <cmath>

namespace {

constexpr double BUTTON_WIDTH_FACTOR = 0.12649;
constexpr double BUTTON_HEIGHT_FACTOR = 0.049410625;
constexpr double DIALOG_WIDTH_FACTOR = 0.37947;

int pixels(double size) { return static_cast<int>(std::lround(size)); }

}  // namespace

ScreenSizes ScreenSizes::of(uint32_t width, uint32_t height) {
  ScreenSizes sizes;
  sizes.unit = unitOf(width, height);
  sizes.buttonWidth = pixels(BUTTON_WIDTH_FACTOR * sizes.unit);
  sizes.buttonHeight = pixels(BUTTON_HEIGHT_FACTOR * sizes.unit);
  sizes.dialogWidth = pixels(DIALOG_WIDTH_FACTOR * sizes.unit);
  sizes.portrait = height > width;
  return sizes;
}

double ScreenSizes::unitOf(uint32_t width, uint32_t height) {
  // Multiplied as doubles, because the product of two 32-bit sides can exceed 32 bits.
  return std::sqrt(static_cast<double>(width) * static_cast<double>(height));
}
