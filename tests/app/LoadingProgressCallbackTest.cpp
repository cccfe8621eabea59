#include "LoadingProgressCallback.h"

#include <gtest/gtest.h>

namespace {

// One unit per character, like a fixed-width font.
unsigned characters(const std::wstring& text) { return static_cast<unsigned>(text.size()); }

TEST(LoadingHint, NarrowHintsStayOneLine) {
  const std::wstring hint = L"Hint: short";
  EXPECT_EQ(LoadingProgressCallback::wrapHint(hint, 11, characters), std::vector<std::wstring>{hint});
}

TEST(LoadingHint, WideHintBreaksAtTheBlankNearestItsMiddle) {
  // Middle at 4; the blanks at 3 and 5 are one away: the later one wins.
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L"abc d efg", 8, characters),
            (std::vector<std::wstring>{L"abc d", L" efg"}));
  // A blank right at the middle; tabs break too.
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L"abcd\tefgh", 5, characters),
            (std::vector<std::wstring>{L"abcd", L"\tefgh"}));
}

TEST(LoadingHint, BothHalvesAreSplitAgainWhileTooWide) {
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L"aa bb cc dd", 4, characters),
            (std::vector<std::wstring>{L"aa", L" bb", L" cc", L" dd"}));
}

TEST(LoadingHint, LinesWithoutABreakOrOnlyALeadingBlankStayWhole) {
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L"abcdefghij", 3, characters),
            std::vector<std::wstring>{L"abcdefghij"});
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L" abcdefghi", 3, characters),
            std::vector<std::wstring>{L" abcdefghi"});
  EXPECT_EQ(LoadingProgressCallback::wrapHint(L"a", 0, characters), std::vector<std::wstring>{L"a"});
}

}  // namespace
