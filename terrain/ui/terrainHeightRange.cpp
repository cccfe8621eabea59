/*
 * Corrects the three heights in place; a range of 1000 m or more is only put in order and its mean
 * clamped.
 */
#include "terrainHeightRange.h"

#include <algorithm>

namespace {

constexpr float SHORTEST_RANGE = 1000;
constexpr float FLAT_SPAN = 1;

}  // namespace

void correctHeightLimitsForTerrainGradient(float& minimum, float& mean, float& maximum) {
  if (minimum > maximum) std::swap(minimum, maximum);
  mean = std::clamp(mean, minimum, maximum);
  if (maximum - minimum < FLAT_SPAN) {
    maximum = minimum + SHORTEST_RANGE;
    mean = minimum + 1;
    return;
  }
  if (maximum - minimum >= SHORTEST_RANGE) return;
  // For 100, 300 and 600 m the middle is 200 and the stretch 2, which gives 0 to 1000 m; the mean
  // stays 300.
  const float middle = 0.5f * mean + 0.5f * minimum;
  const float stretch = SHORTEST_RANGE / (maximum - minimum);
  minimum = middle - (middle - minimum) * stretch;
  maximum = middle + (maximum - middle) * stretch;
}
