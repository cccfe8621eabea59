/*
 * Checks how arrangeTerminalText turns terminal text round so the newest line comes first, and how
 * it shortens, in place, the text it is given.
 */
#include "terminalScrollback.h"

#include <gtest/gtest.h>

#include <string>

TEST(TerminalScrollback, ShowsTheNewestLineFirst) {
  struct Case {
    std::wstring text;
    std::wstring shown;
  };
  const Case cases[] = {
      {L"a\nb\n", L"b\na\n"},
      {L"a\nb", L"ba\n"},  // the unterminated newest line in front of the one before
      {L"\na\n", L"\na\n"},  // a line feed at the very start opens no line
      {L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    EXPECT_EQ(arrangeTerminalText(text), c.shown) << c.text.size();
    EXPECT_EQ(text, c.text);
  }
}

TEST(TerminalScrollback, KeepsTheNewestCharactersAndLines) {
  std::wstring text;
  for (int i = 0; i < 1200; ++i) text += std::to_wstring(i % 10) + L"\n";
  std::wstring shown = arrangeTerminalText(text);
  EXPECT_EQ(text.size(), 999u * 2) << "the empty newest line counts as one of 1000";
  EXPECT_EQ(shown.substr(0, 4), L"9\n8\n");

  // 20004 characters go in, so the cut falls inside the run of x. The unterminated "end" then
  // stands directly before what is left of that line.
  std::wstring long_(20000, L'x');
  long_ += L"\nend";
  shown = arrangeTerminalText(long_);
  EXPECT_EQ(long_.size(), terminalscrollback::MAX_CHARACTERS);
  EXPECT_EQ(shown.substr(0, 4), L"endx");
}
