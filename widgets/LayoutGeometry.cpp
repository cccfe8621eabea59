/*
 * Turns layout text into edges given as fractions of an area, and those into pixel rectangles,
 * either stretched with the area or fitted into their cell at a fixed shape. Pixel edges pass
 * through truncatePixel(), so a huge or undefined value ends as a bounded coordinate.
 */
#include "LayoutGeometry.h"

#include "convertTo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using irr::s32;
using irr::core::rect;

namespace {

// A coordinate that is not a number (a cell of no size) counts as 0.
constexpr double pixelLimit = LAYOUT_PIXEL_LIMIT;

s32 truncatePixel(double value) {
  // Tested first, because fmin and fmax skip a NaN and would return the limit.
  if (std::isnan(value)) return 0;
  return static_cast<s32>(std::fmax(-pixelLimit, std::fmin(pixelLimit, value)));
}

// A size that cannot be drawn (infinite or not a number) collapses to nothing.
double drawableSize(double size) { return std::isfinite(size) ? size : 0.0; }

rect<s32> aroundCentre(double cx, double cy, double width, double height) {
  width = drawableSize(width);
  height = drawableSize(height);
  // Adding 0.5 rounds positive edges to the nearest pixel: centre 50 and width 25 give 38 to 63.
  return rect<s32>(truncatePixel(cx - width / 2 + 0.5), truncatePixel(cy - height / 2 + 0.5),
                   truncatePixel(cx + width / 2 + 0.5), truncatePixel(cy + height / 2 + 0.5));
}

}  // namespace

LayoutFractions parseLayoutRect(const std::string& text) {
  LayoutFractions f;
  float* const slots[] = {&f.x1, &f.y1, &f.x2, &f.y2};
  size_t next = 0;
  std::string piece;
  // Values after the fourth overwrite y2; slots never reached keep their defaults.
  const auto store = [&] {
    *slots[next < 3 ? next : 3] = convertStringTo<float>(piece);
    ++next;
    piece.clear();
  };
  for (const char c : text) {
    if (c == ',' || c == ';') {
      store();
    } else if (c != ' ' && c != '\t') {
      piece += c;
    }
  }
  store();
  return f;
}

bool namesNonFiniteNumber(const std::string& text) {
  std::string word;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '+' && c != '-') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return word.rfind("nan", 0) == 0 || word.rfind("inf", 0) == 0;
}

rect<s32> stretchToArea(const LayoutFractions& f, const rect<s32>& area) {
  const float w = static_cast<float>(area.getWidth()), h = static_cast<float>(area.getHeight());
  const float left = static_cast<float>(area.UpperLeftCorner.X), top = static_cast<float>(area.UpperLeftCorner.Y);
  return rect<s32>(truncatePixel(f.x1 * w + left), truncatePixel(f.y1 * h + top), truncatePixel(f.x2 * w + left),
                   truncatePixel(f.y2 * h + top));
}

rect<s32> fitToArea(const LayoutFractions& f, const rect<s32>& area, double ratio) {
  const s32 w = area.getWidth(), h = area.getHeight();
  const float fw = f.x2 - f.x1, fh = f.y2 - f.y1;
  // The cell's shape in a layout of the given ratio. A cell with neither width nor height makes
  // this NaN, which fails the comparison below and ends as size 0 in drawableSize().
  const double aspect = fw * ratio / fh;
  const float pw = fw * static_cast<float>(w), ph = fh * static_cast<float>(h);
  const double cx = area.UpperLeftCorner.X + w * (static_cast<double>(f.x1) + f.x2) / 2.0;
  const double cy = area.UpperLeftCorner.Y + h * (static_cast<double>(f.y1) + f.y2) / 2.0;
  // A cell of 0.5 by 0.5 in a 100 by 100 area at ratio 2 has aspect 2: its width of 50 needs a
  // height of 25, which fits, so the result is 50 by 25.
  if (pw / aspect > ph) return aroundCentre(cx, cy, aspect * ph, ph);
  return aroundCentre(cx, cy, pw, pw / aspect);
}

// For 1920 by 1080 and ratio 4/3 the full width would need a height of 1440, so the height
// decides: 1440 by 1080, from x 240 to 1680.
rect<s32> calcRatioRect(const rect<s32>& area, double ratio) {
  const double w = area.getWidth(), h = area.getHeight();
  const double cx = area.UpperLeftCorner.X + w / 2, cy = area.UpperLeftCorner.Y + h / 2;
  // Compared with h + 0.5, so a ratio that misses the area's own by rounding keeps the full width.
  if (w / ratio >= h + 0.5) return aroundCentre(cx, cy, ratio * h, h);
  return aroundCentre(cx, cy, w, w / ratio);
}
