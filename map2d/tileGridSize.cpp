#include "tileGridSize.h"

#include <algorithm>
#include <cmath>

namespace {

long long largestPowerOfTwoWithin(long long value) {
  long long power = 1;
  while (power * 2 <= value) power *= 2;
  return power;
}

// Of the powers of two just below and just above, the nearer; the larger on a tie.
long long nearestPowerOfTwo(long long value) {
  const long long below = largestPowerOfTwoWithin(value);
  if (below == value) return value;
  const long long above = below * 2;
  return value - below < above - value ? below : above;
}

int roundHalfAway(double value) { return static_cast<int>(value >= 0 ? std::floor(value + 0.5) : -std::floor(0.5 - value)); }

}  // namespace

TileGridSize tileGridSize(irr::core::dimension2du screen, irr::core::dimension2du maxTexture, int panelWidth,
                          int panelHeight) {
  const double sw = screen.Width, sh = screen.Height;
  const long long a = 2 * largestPowerOfTwoWithin(static_cast<long long>(std::sqrt(sw * sw + sh * sh)));
  const long long b = nearestPowerOfTwo(2 * static_cast<long long>(std::max(screen.Width, screen.Height)));
  const long long t = std::min(largestPowerOfTwoWithin(maxTexture.Width), largestPowerOfTwoWithin(maxTexture.Height));
  const int side = static_cast<int>(std::min(std::max(a, b), t));
  const double w = panelWidth, h = panelHeight;
  const int d = static_cast<int>(std::ceil((std::sqrt(w * w + h * h) + 0.25 * h) / side));
  return {side, std::max({d, roundHalfAway(2 * w / side), 1}), std::max({d, roundHalfAway(2 * h / side), 1})};
}
