/*
 * Collects a frame's labels in reusable slots, sorts them by rounded distance and works out their
 * fade, lift, colours and collisions with screen areas. A frame calls clear(), then add() for each
 * label, then arrange(). The drawing order holds pointers into the slots, so after a further add()
 * it has to be arranged again.
 */
#include "Map3DLabels.h"

#include "units.h"

#include <algorithm>
#include <cmath>

using irr::video::SColor;

namespace {

irr::u32 fadedAlpha(irr::u32 alpha, float fade) { return static_cast<irr::u32>(std::lround(alpha * fade)); }

}  // namespace

void Map3DLabels::clear() {
  used = 0;
  order.clear();
}

SortedLabel& Map3DLabels::add() {
  if (used == slots.size()) slots.emplace_back();
  SortedLabel& slot = slots[used++];
  // The string is moved out before the slot is reset and put back empty, so its buffer outlives
  // the reset.
  std::wstring room = std::move(slot.text);
  room.clear();
  slot = SortedLabel{};
  slot.text = std::move(room);
  return slot;
}

void Map3DLabels::arrange() {
  order.clear();
  // Pointers are taken only here because add() may grow the vector and move the slots.
  for (size_t i = 0; i < used; ++i) order.push_back(&slots[i]);
  // Slots lie in the order they were added, so among equal places the later one sorts last.
  std::sort(order.begin(), order.end(), [](const SortedLabel* a, const SortedLabel* b) {
    const int keyA = keyOf(a->distance), keyB = keyOf(b->distance);
    return keyA != keyB ? keyA < keyB : a < b;
  });
  auto kept = order.begin();
  for (auto it = order.begin(); it != order.end(); ++it) {
    const auto next = it + 1;
    // Only the last of a run of equal keys is kept: 100.0 m and 100.1 m both give -328, so the
    // label added later stays.
    if (next != order.end() && keyOf((*next)->distance) == keyOf((*it)->distance)) continue;
    *kept++ = *it;
  }
  order.erase(kept, order.end());
}

// The minus sign lets an ascending sort put the farthest label first.
int Map3DLabels::keyOf(double distance) { return -static_cast<int>(std::lround(distance / units::METRES_PER_FOOT)); }

float Map3DLabels::fade(double distance, double viewRange) {
  // With a range of 25000 m, 22500 m gives 1, 23750 m gives 0.5 and 25000 m gives 0.
  return static_cast<float>(std::clamp(1.0 - (distance - 0.9 * viewRange) / (0.1 * viewRange), 0.0, 1.0));
}

int Map3DLabels::lift(double distance, double viewRange, int screenHeight) {
  // With 800 pixels and a range of 25000 m, 12500 m lifts by 50 pixels, and the cap is 100.
  const double s = screenHeight / (8 * viewRange) * distance;
  if (s < 0) return 0;
  return static_cast<int>(std::lround(std::min(s, screenHeight / 8.0)));
}

bool Map3DLabels::meetsAny(const irr::core::rect<int>& box, const irr::core::vector2di* stemBase,
                           const std::vector<irr::core::rect<int>>& areas) {
  // The stem starts as one pixel under the box and grows to take in its base, so a slanting stem
  // is tested by its bounding rectangle.
  irr::core::rect<int> stem(box.getCenter().X, box.LowerRightCorner.Y, box.getCenter().X + 1, box.LowerRightCorner.Y + 1);
  if (stemBase) stem.addInternalPoint(*stemBase);
  for (const irr::core::rect<int>& area : areas) {
    if (area.isRectCollided(box) || (stemBase && area.isRectCollided(stem))) return true;
  }
  return false;
}

SColor Map3DLabels::fadedText(SColor text, float fade) {
  text.setAlpha(fadedAlpha(text.getAlpha(), fade));
  return text;
}

SColor Map3DLabels::fadedBackground(const std::optional<SColor>& background, SColor faded, float fade) {
  if (background) {
    SColor colour = *background;
    colour.setAlpha(fadedAlpha(colour.getAlpha(), fade));
    return colour;
  }
  return SColor(fadedAlpha(faded.getAlpha(), fade), 255 - faded.getRed(), 255 - faded.getGreen(), 255 - faded.getBlue());
}
