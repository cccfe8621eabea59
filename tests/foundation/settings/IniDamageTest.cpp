/*
 * Feeds INI texts to findIniDamage and checks its two results: a description naming the damaged
 * line, and wholeLength, the count of bytes before that line. A text that reads whole must give no
 * damage and a wholeLength equal to its size, while damaged texts are listed with the exact words
 * and length expected.
 */
#include "IniFile.h"
#include "iniDamage.h"

#include <gtest/gtest.h>

namespace {

TEST(IniDamage, TextThatReadsWholeHasNone) {
  const char* const whole[] = {
      "",
      "\n",
      "a = 1\n",
      "; comment without equals\n# another\n\n  \t\r\n",
      "[S1]\nFactoryIndex = 7\r\n",
      "[S1] words after the header\nkey=\n",
      "name = Zürich ✈ 𝄞\n",
      "escaped = Left\\ \\0A\\1\\ 3\n",
  };
  for (const std::string text : whole) {
    const IniDamage damage = findIniDamage(text);
    EXPECT_FALSE(damage.found()) << text << ": " << damage.description;
    EXPECT_EQ(damage.wholeLength, text.size()) << text;
  }
  // The store's own output must pass as well: the line end inside this title is written as an
  // escape, so it cannot split the pair over two lines.
  IniFile store;
  store.set("", "SensorCount", "2");
  store.set("S1", "title", "a = b [c] ; #d\ne\\f");
  EXPECT_FALSE(findIniDamage(store.toString()).found()) << "what the program writes always reads whole";
}

TEST(IniDamage, TextThatWouldLoseOrGarblePairsNamesTheLine) {
  struct Case {
    std::string text;
    const char* damage;
    size_t wholeLength;  // the lines before the damaged one
  } cases[] = {
      {"a = 1\nb = 2", "line 2 is cut short (no line end)", 6},
      {"a = 1\n[S1", "line 2 is cut short (no line end)", 6},
      {"a = 1\n[S1\nb = 2\n", "line 2 opens a section without closing it", 6},
      {"a = 1\ngarbage\nb = 2\n", "line 2 has no \"=\"", 6},
      {std::string("a = 1\nb = \0\n", 12), "line 2 holds a zero byte", 6},
      {std::string(64, '\0'), "line 1 holds a zero byte", 0},
      {"a = \xff\n", "line 1 is not UTF-8 text", 0},
      {"a = \xc3\n", "line 1 is not UTF-8 text", 0},              // a sequence cut short
      {"a = \xc0\xaf\n", "line 1 is not UTF-8 text", 0},          // overlong
      {"a = \xed\xa0\x80\n", "line 1 is not UTF-8 text", 0},      // a surrogate
      {"a = \xf4\x90\x80\x80\n", "line 1 is not UTF-8 text", 0},  // above U+10FFFF
      {"\x8f\x13\xa7\x02=\x99\n", "line 1 is not UTF-8 text", 0},
  };
  for (const Case& c : cases) {
    const IniDamage damage = findIniDamage(c.text);
    EXPECT_EQ(damage.description, c.damage) << c.text;
    EXPECT_EQ(damage.wholeLength, c.wholeLength) << c.text;
  }
}

}  // namespace
