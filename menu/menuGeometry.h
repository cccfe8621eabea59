#ifndef VANTREL_MENUGEOMETRY_H
#define VANTREL_MENUGEOMETRY_H

#include <rect.h>

#include <array>

// Where the main menu puts its bar, its page previews and its windows on a screen of W x H pixels
// with the recommended button height bh and dialog width c. Rectangles are {x1, y1, x2, y2}.
namespace menugeometry {

// The ten bar buttons, indexed by function key: keys[0] is F1, keys[9] F10.
constexpr int keyCount = 10;

struct Bar {
  // The top of the bottom bar, and where the page area begins (below the top bar in portrait).
  int barTop = 0;
  int panelTop = 0;
  std::array<irr::core::rect<int>, keyCount> keys;
  // Inside the F8 (next page) and F7 (previous page) buttons.
  irr::core::rect<int> nextPreview;
  irr::core::rect<int> previousPreview;
};

// Landscape: one bar along the bottom, F1 at the left. Portrait: F1 to F5 along the top, F6 to F10
// along the bottom. Bounds are fractions of W truncated toward zero, the right half measured from W.
Bar bar(int W, int H, int bh, bool portrait);

// Whether F5 says "FlightPlan" rather than "FPL": the text's width in pixels fits 0.9 of the
// button's width.
bool flightPlanTextFits(int W, bool portrait, int textWidth);

struct Windows {
  irr::core::rect<int> menu;
  // The forwarding and custom-element windows.
  irr::core::rect<int> side;
  irr::core::rect<int> playback;
  irr::core::rect<int> flightPlan;
  irr::core::rect<int> altimeter;
  // Where the radio-mode window's ratio is fitted.
  irr::core::rect<int> radioArea;
};

Windows windows(int W, int H, int bh, int c, bool portrait);

// Fraction f of n, truncated toward zero, with the factors the menu uses (0.3 is 0.1 + 0.2).
int part(double f, int n);

}  // namespace menugeometry

#endif
