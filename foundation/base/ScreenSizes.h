#ifndef VANTREL_SCREENSIZES_H
#define VANTREL_SCREENSIZES_H

#include <cstdint>

// The touch sizes screens are laid out with. They follow the square root of the screen's area, so a
// finger-sized button keeps its size whatever the resolution and orientation. The context, the skin
// and the dialogs all take them from here, so every screen agrees on them to the pixel.
struct ScreenSizes {
  // √(width × height) in pixels: the unit of every size that follows the screen.
  double unit = 0.0;
  // The recommended button size and dialog width, each rounded to the nearest pixel (halves up).
  int buttonWidth = 0;
  int buttonHeight = 0;
  int dialogWidth = 0;
  // Taller than wide.
  bool portrait = false;

  static ScreenSizes of(uint32_t width, uint32_t height);
  static double unitOf(uint32_t width, uint32_t height);
};

#endif
