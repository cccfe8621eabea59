#include "tileGridSize.h"

#include "roundHalfAway.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiles of a tiny panel stay at least this big.
constexpr long long MIN_SIDE = 64;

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

}  // namespace

TileGridSize tileGridSize(irr::core::dimension2du maxTexture, int panelWidth, int panelHeight) {
  const long long longer = std::max({static_cast<long long>(panelWidth), static_cast<long long>(panelHeight), MIN_SIDE});
  const long long limit = std::min(maxTexture.Width, maxTexture.Height);
  const long long side = std::min(nearestPowerOfTwo(longer), largestPowerOfTwoWithin(limit));
  const double s = static_cast<double>(side), w = panelWidth, h = panelHeight;
  const int d = static_cast<int>(std::ceil((std::sqrt(w * w + h * h) + 0.25 * h) / s));
  return {static_cast<int>(side), std::max({d, roundHalfAway(2 * w / s), 1}), std::max({d, roundHalfAway(2 * h / s), 1})};
}
