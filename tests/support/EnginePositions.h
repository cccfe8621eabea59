#ifndef VANTREL_TEST_ENGINEPOSITIONS_H
#define VANTREL_TEST_ENGINEPOSITIONS_H

#include <IGUIElement.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// Every element below holds its place in 64-bit arithmetic too (its absolute corners are its
// parent's corner plus its relative ones), so no sum of the engine wrapped, and every absolute
// corner lies within the bound.
inline void expectPositionsAddUp(irr::gui::IGUIElement* element, int64_t bound, const std::string& what) {
  const irr::core::recti& absolute = element->getAbsolutePosition();
  for (const int64_t corner : {absolute.UpperLeftCorner.X, absolute.UpperLeftCorner.Y, absolute.LowerRightCorner.X,
                               absolute.LowerRightCorner.Y}) {
    EXPECT_LE(std::llabs(corner), bound) << what;
  }
  for (irr::gui::IGUIElement* child : element->getChildren()) {
    const irr::core::recti& relative = child->getRelativePosition();
    const irr::core::recti& placed = child->getAbsolutePosition();
    const int64_t x = absolute.UpperLeftCorner.X, y = absolute.UpperLeftCorner.Y;
    EXPECT_EQ(placed.UpperLeftCorner.X, x + relative.UpperLeftCorner.X) << what;
    EXPECT_EQ(placed.UpperLeftCorner.Y, y + relative.UpperLeftCorner.Y) << what;
    EXPECT_EQ(placed.LowerRightCorner.X, x + relative.LowerRightCorner.X) << what;
    EXPECT_EQ(placed.LowerRightCorner.Y, y + relative.LowerRightCorner.Y) << what;
    expectPositionsAddUp(child, bound, what);
  }
}

#endif
