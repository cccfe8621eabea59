#include "StackLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace irr;

namespace {

TEST(LayoutRounding, HalvesGoAwayFromZero) {
  const std::pair<double, s32> cases[] = {
      {0.0, 0},   {0.49, 0},  {0.5, 1},     {1.5, 2},      {2.5, 3},      {-0.49, 0},
      {-0.5, -1}, {-1.5, -2}, {-2.4, -2},   {-74.0, -74},  {1e12, std::numeric_limits<s32>::max()},
      {-1e12, std::numeric_limits<s32>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(roundHalfAway(value), rounded) << value;
}

struct Span {
  s32 start, end;
};

std::vector<Span> spans(const std::vector<f32>& spaces, bool scrollable, s32 mainLength, s32* overflow = nullptr) {
  f32 sum = 0;
  for (f32 s : spaces) sum += s;
  StackLayout layout;
  layout.begin(StackLayout::scaleFor(scrollable, sum), mainLength);
  for (f32 s : spaces) layout.append(s);
  std::vector<Span> out;
  for (std::size_t i = 0; i < layout.size(); ++i) out.push_back({layout.start(i), layout.end(i)});
  if (overflow) *overflow = layout.overflow();
  return out;
}

TEST(StackLayout, SharesTheExtentByRecommendedSpace) {
  struct Case {
    std::vector<f32> spaces;
    bool scrollable;
    s32 mainLength;
    std::vector<Span> expected;
    s32 overflow;
  };
  const Case cases[] = {
      // A column 101 pixels high (main length 100).
      {{0.2f, 0.3f, 0.5f}, false, 100, {{0, 20}, {20, 50}, {50, 100}}, 0},
      {{1, 1, 2}, false, 100, {{0, 25}, {25, 50}, {50, 100}}, 0},
      // Not scrollable: the spaces always share the whole extent.
      {{0.5f, 0.5f, 0.5f, 0.5f}, false, 100, {{0, 25}, {25, 50}, {50, 75}, {75, 100}}, 0},
      // Scrollable: each takes its own share, however long the content becomes.
      {{0.5f, 0.5f, 0.5f, 0.5f}, true, 100, {{0, 50}, {50, 100}, {100, 150}, {150, 200}}, 100},
      {{0.25f, 0.25f}, true, 100, {{0, 25}, {25, 50}}, 0},
      // Thirds of 100: the running sum is rounded, not each share.
      {{1, 1, 1}, false, 100, {{0, 33}, {33, 67}, {67, 100}}, 0},
      // Spaces summing to 0 keep the scale 1.
      {{0, 0}, false, 100, {{0, 0}, {0, 0}}, 0},
      {{}, true, 100, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.spaces) + (c.scrollable ? " scrollable" : ""));
    s32 overflow = -1;
    const std::vector<Span> actual = spans(c.spaces, c.scrollable, c.mainLength, &overflow);
    ASSERT_EQ(actual.size(), c.expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].start, c.expected[i].start) << i;
      EXPECT_EQ(actual[i].end, c.expected[i].end) << i;
    }
    EXPECT_EQ(overflow, c.overflow);
  }
}

TEST(StackLayout, WindowFindsTheElementsInView) {
  // Twenty elements of 50 pixels: element i spans [50 i, 50 i + 50].
  StackLayout layout;
  layout.begin(1.0f, 100);
  for (int i = 0; i < 20; ++i) layout.append(0.5f);
  struct Case {
    s32 offset, from, to;
    std::size_t first, end;
  };
  const Case cases[] = {
      {0, 0, 100, 0, 3},        // touching spans count: element 2 starts at 100
      {0, 1, 99, 0, 2},         //
      {-50, 0, 100, 0, 4},      // element 0 ends at the view's edge
      {-51, 0, 100, 1, 4},      //
      {-900, 0, 100, 17, 20},   // the end of the content
      {0, 2000, 3000, 20, 20},  // beyond the content
      {0, -300, -200, 0, 0},    // before it
  };
  for (const Case& c : cases) {
    const StackLayout::Range range = layout.window(c.offset, c.from, c.to);
    EXPECT_EQ(range.first, c.first) << c.offset << " " << c.from << " " << c.to;
    EXPECT_EQ(range.end, c.end) << c.offset << " " << c.from << " " << c.to;
  }
}

}  // namespace
