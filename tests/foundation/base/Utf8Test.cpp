/*
 * Checks the conversion between UTF-8 bytes and wide strings in both directions. One test sends
 * every accepted code point through both functions; two tables then pin what malformed bytes and
 * unencodable values become. Bad input never fails the call: it yields question marks, and a zero
 * character ends the text.
 */
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Only these single values inside the surrogate range are refused; the others, such as 0xD801,
// pass both ways.
bool isRejectedValue(uint32_t c) {
  for (uint32_t r : {0xD800u, 0xDB7Fu, 0xDB80u, 0xDBFFu, 0xDC00u, 0xDF80u, 0xDFFFu, 0xFFFEu, 0xFFFFu})
    if (c == r) return true;
  return c > 0x10FFFF;
}

}  // namespace

TEST(Utf8, EveryAcceptedValueSurvivesBothWays) {
  std::wstring all;
  // Starts at 1 because a zero would end the text at once. The cast needs a wchar_t wide enough
  // for 0x10FFFF.
  for (uint32_t c = 1; c <= 0x10FFFF; ++c)
    if (!isRejectedValue(c)) all += static_cast<wchar_t>(c);
  const std::string encoded = convertWStringToUtf8String(all);
  EXPECT_EQ(convertUtf8ToWString(encoded), all);
  EXPECT_EQ(convertWStringToUtf8String(convertUtf8ToWString(encoded)), encoded);
}

// A sequence that is complete but has a refused value costs one question mark for all its bytes.
// In a broken one only the lead byte is replaced and decoding resumes at the next byte, so F0 9F
// 98 at the end gives three.
TEST(Utf8, Decoding) {
  struct Case {
    std::string bytes;
    std::wstring expected;
  } cases[] = {
      {"\xC3\xA9", L"\u00E9"},
      {"\xE2\x82\xAC", L"\u20AC"},
      {"\xF0\x9F\x98\x80", L"\U0001F600"},
      {"\xE9r", L"?r"},                               // Latin-1 text
      {"\xE9\xA9\x41", L"??A"},                       // broken sequence, then its stray continuation
      {std::string("\xC0\x80x", 3), L"?x"},           // overlong zero, not an end
      {"\xE0\x80\x80", L"?"},
      {"\xF0\x80\x80\x80", L"?"},
      {"\xED\xA0\x80", L"?"},                         // 0xD800
      {"\xEF\xBF\xBE", L"?"},                         // 0xFFFE
      {"\xED\xA0\x81", std::wstring(1, static_cast<wchar_t>(0xD801))},
      {"\xF4\x90\x80\x80z", L"?z"},                   // 0x110000, four bytes consumed
      {"\xF8\x88\x80\x80\x80z", L"?z"},               // five-byte form
      {"\xFC\x84\x80\x80\x80\x80z", L"?z"},           // six-byte form
      {"\xF8\x88z", L"??z"},
      {"\xC3", L"?"},                                 // text ends inside a sequence
      {"\xF0\x9F\x98", L"???"},
      {"\x80\xBF", L"??"},
      {std::string("ab\0cd", 5), L"ab"},
      {"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(convertUtf8ToWString(c.bytes), c.expected) << "bytes: " << c.bytes;
}

// 0xD801 splits into the bits 1101, 100000 and 000001, which gives ED A0 81.
TEST(Utf8, Encoding) {
  struct Case {
    std::wstring text;
    std::string expected;
  } cases[] = {
      {L"A\u00E9\u20AC\U0001F600", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {std::wstring(1, static_cast<wchar_t>(0xD801)), "\xED\xA0\x81"},
      {std::wstring(1, static_cast<wchar_t>(0xDFFF)), "?"},
      {std::wstring(1, static_cast<wchar_t>(0xFFFE)), "?"},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), "?"},
      {std::wstring(1, static_cast<wchar_t>(0xFFFFFFFF)), "?"},
      {std::wstring(L"ab\0cd", 5), "ab"},
      {L"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(convertWStringToUtf8String(c.text), c.expected);
}
