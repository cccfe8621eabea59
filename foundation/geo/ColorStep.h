#ifndef VANTREL_COLORSTEP_H
#define VANTREL_COLORSTEP_H

#include <SColor.h>

#include <array>
#include <cmath>
#include <cstddef>

// One step of a colour scale; a scale is sorted by ascending value.
struct ColorStep {
  irr::video::SColor color;
  float value;
};

// The colour of a value on the scale: the end colours outside it, each channel blended linearly between
// the two neighbouring steps inside it.
template <std::size_t N>
irr::video::SColor interpolateColor(const std::array<ColorStep, N>& steps, float value) {
  static_assert(N > 0, "a colour scale needs at least one step");
  if (value <= steps[0].value) return steps[0].color;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const ColorStep& lower = steps[i];
    const ColorStep& upper = steps[i + 1];
    if (!(lower.value <= value && value <= upper.value)) continue;
    float t = (value - lower.value) / (upper.value - lower.value);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const auto blend = [t](irr::u32 a, irr::u32 b) {
      return static_cast<irr::u32>(std::floor(a * (1.0f - t) + b * t + 0.5f));
    };
    return irr::video::SColor(blend(lower.color.getAlpha(), upper.color.getAlpha()),
                              blend(lower.color.getRed(), upper.color.getRed()),
                              blend(lower.color.getGreen(), upper.color.getGreen()),
                              blend(lower.color.getBlue(), upper.color.getBlue()));
  }
  return steps[N - 1].color;
}

#endif
