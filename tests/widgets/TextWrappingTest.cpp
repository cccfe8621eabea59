#include "CaseName.h"
#include "FixedWidthFont.h"
#include "textWrapping.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

struct WrapCase {
  const wchar_t* text;
  unsigned maxWidth;
  bool hyphenate;
  bool trim;
  const wchar_t* expected;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
  printCaseName(out, c.text);
  *out << '_' << c.maxWidth << (c.hyphenate ? "h" : "") << (c.trim ? "t" : "");
}

class TextWrappingTest : public ::testing::TestWithParam<WrapCase> {
 protected:
  FixedWidthFont font;  // 10 pixels a character
};

TEST_P(TextWrappingTest, BreaksToTheWidth) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(makeWordWrappedText(c.text, c.maxWidth, &font, c.hyphenate, c.trim), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrappingTest,
    ::testing::Values(
        // At blanks, which the break replaces.
        WrapCase{L"ab cd ef", 35, true, false, L"ab\ncd\nef"},
        // Words cut before their last two characters: each cut line with its hyphen is 30 wide.
        WrapCase{L"abcdefgh", 35, true, false, L"ab-\ncd-\nef-\ngh"},
        WrapCase{L"abcdefgh", 35, false, false, L"ab\ncd\nef\ngh"},
        // Lines of one or two characters are never cut.
        WrapCase{L"abcdef", 0, true, false, L"abcdef"},
        WrapCase{L"ab\ncd\n\n", 100, true, false, L"ab\ncd\n\n"},
        WrapCase{L"ab\ncd\n\n", 100, true, true, L"ab\ncd"},
        WrapCase{L"\n\n", 100, true, true, L""},
        // Existing line feeds restart the measuring.
        WrapCase{L"abc\nabc de", 50, true, false, L"abc\nabc\nde"},
        // The blank at the overflow position becomes the break; the next line does not start with it.
        WrapCase{L"abc def", 30, true, false, L"abc\ndef"},
        // Leading blanks of a line stay; only the chosen break drops its blank.
        WrapCase{L"  ab", 100, true, false, L"  ab"},
        // A tab breaks like a blank.
        WrapCase{L"ab\tcd", 30, true, false, L"ab\ncd"},
        WrapCase{L"", 10, true, true, L""}));

TEST(TextWrapping, UnderlineDashesAsWideAsTheText) {
  // 95 pixels of text over 10-pixel dashes.
  FixedWidthFont font(5, 10, 10);
  EXPECT_EQ(calculateUnderlineDashes(&font, std::wstring(19, L'x')), std::wstring(9, L'-'));
  EXPECT_EQ(calculateUnderlineDashes(&font, L""), L"");
  // A font without a dash width counts it as one pixel.
  FixedWidthFont noDash(5, 10, 0);
  EXPECT_EQ(calculateUnderlineDashes(&noDash, L"abc"), std::wstring(15, L'-'));
}

TEST(TextWrapping, ElementTextBrokenToItsWidthLessTheMargins) {
  SIrrlichtCreationParameters p;
  p.DriverType = video::EDT_NULL;
  p.LoggingLevel = ELL_NONE;
  IrrlichtDevice* device = createDeviceEx(p);
  ASSERT_NE(device, nullptr);
  FixedWidthFont font;
  // 100 pixels wide, 10 % margins on each side: 80 pixels, eight characters a line.
  gui::IGUIStaticText* text =
      device->getGUIEnvironment()->addStaticText(L"aaaa bbbb cccc", core::recti(0, 0, 100, 20));
  breakGUIElementText(text, &font, 0.1f, true, true);
  EXPECT_STREQ(text->getText(), L"aaaa\nbbbb\ncccc");
  // Margins wider than half the element leave a width of 0: words stay whole, blanks still break.
  text->setText(L"abc def");
  breakGUIElementText(text, &font, 0.75f, false, true);
  EXPECT_STREQ(text->getText(), L"abc\ndef");
  device->drop();
}

}  // namespace
