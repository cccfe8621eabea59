#include "StackLayout.h"

#include "LayoutGeometry.h"

#include <cmath>
#include <limits>

using namespace irr;

f32 StackLayout::scaleFor(bool scrollable, f32 spaceSum) {
  if (scrollable || !(spaceSum > 0.0f)) return 1.0f;
  return 1.0f / spaceSum;
}

void StackLayout::begin(f32 newScale, s32 newMainLength) {
  scale = newScale;
  mainLength = newMainLength;
  ends.clear();
}

void StackLayout::append(f32 space) {
  const f32 p = ends.empty() ? 0.0f : ends.back();
  // Spaces come from pages and layouts of outside: content is held to the pixels a layout may give
  // the engine, however the spaces of nested containers multiply.
  const f32 limit = static_cast<f32>(LAYOUT_PIXEL_LIMIT);
  ends.push_back(std::fmax(-limit, std::fmin(limit, p + space * scale * static_cast<f32>(mainLength))));
}

s32 StackLayout::start(std::size_t index) const { return index == 0 ? 0 : roundHalfAway(ends[index - 1]); }

s32 StackLayout::end(std::size_t index) const { return roundHalfAway(ends[index]); }

s32 StackLayout::overflow() const {
  if (ends.empty()) return 0;
  const s32 over = roundHalfAway(ends.back() - static_cast<f32>(mainLength));
  return over > 0 ? over : 0;
}

StackLayout::Range StackLayout::window(s32 offset, s32 from, s32 to) const {
  // The spans only grow along the axis, so both ends of the range are found by halving.
  auto firstWhere = [this](auto&& holds) {
    std::size_t low = 0, high = ends.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (holds(middle)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  };
  const s64 shift = offset;
  Range range;
  range.first = firstWhere([&](std::size_t i) { return shift + end(i) >= from; });
  range.end = firstWhere([&](std::size_t i) { return shift + start(i) > to; });
  if (range.end < range.first) range.end = range.first;
  return range;
}
