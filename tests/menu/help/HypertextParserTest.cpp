#include "CaseName.h"
#include "HelpTreeText.h"
#include "hypertextParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The page that shows every command: a heading, a coloured text, and a figure beside a link.
const char* const EXAMPLE_PAGE =
    "# Radio help\n"
    "\\R\n"
    "  \\H\\T\"Radios\"\\n\\n\n"
    "  \\\n"
    "  \\S0\\128\\196\\255\\0\\\\T\"Tap a frequency.\"\\n\\n\n"
    "  \\\n"
    "  \\C\n"
    "    \\F\"radio.png\"\\0.1\\0\\n\n"
    "    \\\n"
    "    \\L\"Radios.hti\"\\\\T\"Next page\"\\n\\n\n"
    "  \\n\n"
    "\\n\n";

TEST(HypertextParser, ExamplePageCleansToOneLineAndGivesItsTree) {
  EXPECT_EQ(cleanHypertext(EXAMPLE_PAGE),
            "\\R\\H\\TRadios\\n\\n\\\\S0\\128\\196\\255\\0\\\\TTap a frequency.\\n\\n\\\\C\\Fradio.png\\0.1\\0\\n\\"
            "\\LRadios.hti\\\\TNext page\\n\\n\\n\\n");
  EXPECT_EQ(treeText(parseHypertext(EXAMPLE_PAGE).get()),
            "R[H[T(Radios)],S(0,#80c4ff,0)[T(Tap a frequency.)],C[F(radio.png,0.1,0),L(Radios.hti)[T(Next page)]]]");
}

struct PageCase {
  const char* page;
  const char* tree;
};

void PrintTo(const PageCase& c, std::ostream* out) { printCaseName(out, c.page); }

class PageTrees : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTrees, GiveTheirTree) { EXPECT_EQ(treeText(parseHypertext(GetParam().page).get()), GetParam().tree); }

INSTANTIATE_TEST_SUITE_P(
    HypertextParser, PageTrees,
    ::testing::Values(
        // Quotes keep spaces; outside them layout whitespace goes.
        PageCase{"\\T\"Hello world\"\\n", "T(Hello world)"}, PageCase{"\\T Hello world \\n", "T(Helloworld)"},
        // Text escapes: an escaped quote, a backslash, an escaped command letter.
        PageCase{"\\T\"say \\\"hi\\\" now\"\\n", "T(say \"hi\" now)"},
        PageCase{"\\T\\\"quoted\\\"\\n", "T(quoted)"}, PageCase{"\\T\"a\\\\b\"\\n", "T(a\\b)"},
        PageCase{"\\T\"a\"\\T\\n", "T(aT)"},
        // A quoted line feed stays; a quoted line starting with # is still a comment.
        PageCase{"\\T\"one\ntwo\"\\n", "T(one\ntwo)"}, PageCase{"\\T\"one\n# two\nthree\"\\n", "T(one\nthree)"},
        // Only the root counts; a missing separator empties the page.
        PageCase{"\\R\\T\"a\"\\n\\n\\T\"b\"\\n", "R[T(a)]"}, PageCase{"\\R\\T\"a\"\\n\\T\"b\"\\n\\n", "none"},
        PageCase{"\\C\\T\"a\"\\n\\\\T\"b\"\\n\\n", "C[T(a),T(b)]"},
        // Style parameters read as numbers: empty is 0, colours keep their low 8 bits.
        PageCase{"\\S\\\\\\\\\\\\T\"a\"\\n\\n", "S(0,#000000,0)[T(a)]"},
        PageCase{"\\S-2\\300\\0\\0\\7\\\\T\"a\"\\n\\n", "S(-2,#2c0000,1)[T(a)]"},
        PageCase{"\\S1\\-1\\x\\99999999999999999999\\0\\\\T\"a\"\\n\\n", "S(1,#ff00ff,0)[T(a)]"},
        // Figures: spaces as numbers, held below half the room; a link's target loses its quotes.
        PageCase{"\\F\"a.png\"\\0.25\\0.1\\n", "F(a.png,0.25,0.1)"}, PageCase{"\\Fa.png\\x\\-3\\n", "F(a.png,0,0)"},
        PageCase{"\\Fa.png\\0.9\\nan\\n", "F(a.png,0.45,0)"},
        PageCase{"\\L\"Map2D.hti\"\\\\H\\T\"Map\"\\n\\n\\n", "L(Map2D.hti)[H[T(Map)]]"},
        // What yields no root: stray bytes, unknown or lower-case commands, comments only, a heading
        // without its own terminator, a page ending early.
        PageCase{"x\\T\"a\"\\n", "none"}, PageCase{"\\X\\T\"a\"\\n", "none"}, PageCase{"\\t\"a\"\\n", "none"},
        PageCase{"# only a comment\n\n   \n# another\n", "none"}, PageCase{"", "none"},
        PageCase{"\\H\\T\"a\"\\n", "none"}, PageCase{"\\R\\T\"a\"\\n\\", "none"}, PageCase{"\\F\"a.png\"\\0.1", "none"},
        PageCase{"\\R\\Tx\\n\\y\\n", "none"}));

TEST(HypertextParser, ACommentIsALineStartingWithAHash) {
  // A # elsewhere, even after indentation, is an ordinary byte; a comment runs to its line's end.
  EXPECT_EQ(cleanHypertext("#c\n\\T#1\\n\r\n  #x y\n"), "\\T#1\\n#xy");
  EXPECT_EQ(cleanHypertext("\\T\"\\\\\"x\"\\n"), "\\T\\\\\"x\\n");
}

TEST(HypertextParser, QuoteStripping) {
  EXPECT_EQ(stripQuotationMarks("\""), "\"");
  EXPECT_EQ(stripQuotationMarks("\"\""), "");
  EXPECT_EQ(stripQuotationMarks(""), "");
  EXPECT_EQ(stripQuotationMarks("\"abc"), "abc");
  EXPECT_EQ(stripQuotationMarks("\"abc\""), "abc");
  EXPECT_EQ(stripQuotationMarks("a\"b"), "a\"b");
}

TEST(HypertextParser, DeepNestingEmptiesThePageInsteadOfExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "\\H";
  EXPECT_EQ(parseHypertext(deep), nullptr);
  std::string nested = "\\T\"a\"\\n";
  for (int i = 0; i < 20; ++i) nested = "\\H" + nested + "\\n";
  EXPECT_NE(parseHypertext(nested), nullptr);
}

}  // namespace
