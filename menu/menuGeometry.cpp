/*
 * Turns a screen size, button height, dialog width and orientation into pixel rectangles, keeping
 * no state and drawing nothing. Neighbouring keys take their sides from one list of bounds, so
 * they share an edge and rounding opens no gap between them.
 */
#include "menuGeometry.h"

#include "mathUtils.h"

#include <algorithm>
#include <cmath>

namespace menugeometry {
namespace {

using Rect = irr::core::rect<int>;

// The factor the bar and the windows compute as 0.1 + 0.2, not as the literal 0.3.
constexpr double threeTenths = 0.1 + 0.2;

// Shrinks to 85 % around the centre, in integer arithmetic.
Rect shrink(const Rect& r) {
  const int cx = (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2;
  const int cy = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2;
  // Division truncates toward zero on both sides of the centre, so the result stays symmetric: 700
  // to 800 becomes 708 to 792.
  auto x = [cx](int v) { return cx - ((cx - v) * 85) / 100; };
  auto y = [cy](int v) { return cy - ((cy - v) * 85) / 100; };
  return Rect(x(r.UpperLeftCorner.X), y(r.UpperLeftCorner.Y), x(r.LowerRightCorner.X), y(r.LowerRightCorner.Y));
}

Rect preview(Rect r, bool leftPart, int W, int H) {
  const double x1 = r.UpperLeftCorner.X;
  const double x2 = r.LowerRightCorner.X;
  // Keeps three quarters of the button: of 600 to 700, the left part ends at 675 and the right
  // part starts at 625.
  if (leftPart) r.LowerRightCorner.X = static_cast<int>(0.25 * x1 + 0.75 * x2);
  else r.UpperLeftCorner.X = static_cast<int>(0.75 * x1 + 0.25 * x2);
  return makeXic(shrink(r), static_cast<float>(W) / static_cast<float>(H));
}

}  // namespace

int part(double f, int n) { return static_cast<int>(f * n); }

Bar bar(int W, int H, int bh, bool portrait) {
  Bar b;
  b.barTop = H - bh;
  b.panelTop = portrait ? bh : 0;
  const int top = b.barTop;
  if (portrait) {
    const int bounds[6] = {0, part(0.2, W), part(0.4, W), part(0.6, W), part(0.8, W), W};
    for (int i = 0; i < 5; ++i) {
      b.keys[i] = Rect(bounds[i], 0, bounds[i + 1], bh);
      b.keys[i + 5] = Rect(bounds[i], top, bounds[i + 1], H);
    }
  } else {
    auto fromRight = [W](double f) { return static_cast<int>(W - f * W); };
    // With W = 805, F1 ends at 80 and F10 starts at 724, so F10 is one pixel wider.
    const int bounds[11] = {0,          part(0.1, W),    part(0.2, W),  part(threeTenths, W),
                            part(0.4, W), part(0.5, W),  fromRight(0.4), fromRight(threeTenths),
                            fromRight(0.2), fromRight(0.1), W};
    for (int i = 0; i < keyCount; ++i) b.keys[i] = Rect(bounds[i], top, bounds[i + 1], H);
  }
  b.nextPreview = preview(b.keys[7], true, W, H);
  b.previousPreview = preview(b.keys[6], false, W, H);
  return b;
}

bool flightPlanTextFits(int W, bool portrait, int textWidth) {
  // At W = 480 in portrait, 86.4 rounds to 86, and a text of exactly 86 pixels still fits.
  const double available = std::round(0.9 * (portrait ? 0.2 * W : 0.1 * W));
  return available >= textWidth;
}

Windows windows(int W, int H, int bh, int c, bool portrait) {
  Windows w;
  const int barTop = H - bh;
  const int top = portrait ? bh : 0;
  // The menu is m high and half as wide: 800 x 480 with bh 48 in landscape gives m = 432 and a
  // menu from x = 584 to 800.
  const int m = std::min(W, barTop - top);
  w.menu = Rect(W - m / 2, barTop - m, W, barTop);
  w.side = Rect(W - c - 20, top, W - 1, barTop - 1);
  w.playback = Rect(W - c - 20, barTop - 3 * bh - 30, W, barTop);
  w.flightPlan = Rect(0, top, c + 20, barTop - 1);
  w.altimeter = portrait ? Rect(0, part(0.2, H), W, part(0.8, H))
                         : Rect(part(0.15, W), part(0.15, H), part(0.85, W), part(0.85, H));
  w.radioArea = Rect(0, top, W, barTop);
  return w;
}

}  // namespace menugeometry
