/*
 * Checks a hex dump that writes eight bytes per line, with or without a text column, and leaves
 * the stream's formatting as it found it.
 */
#include "HexDump.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace {

std::string dump(const std::string& bytes, bool withText) {
  std::ostringstream out;
  hex_dump(out, bytes.data(), bytes.size(), withText);
  return out.str();
}

}  // namespace

TEST(HexDump, Lines) {
  // The length is passed because the text contains a zero byte, where a plain C string would end.
  const std::string hello("Hello\x00\x01\x7f", 8);
  const struct {
    std::string bytes;
    bool withText;
    std::string expected;
  } cases[] = {
      {hello, true, "48 65 6c 6c 6f 00 01 7f  | Hello...\n"},
      {hello, false, "48 65 6c 6c 6f 00 01 7f \n"},
      {std::string("AB\0", 3), true, "41 42 00 " + std::string(15, ' ') + " | AB.\n"},
      {std::string("AB\0", 3), false, "41 42 00 \n"},
      {"123456789", true, "31 32 33 34 35 36 37 38  | 12345678\n39 " + std::string(21, ' ') + " | 9\n"},
      {"\xff\x80 ~\t", true, "ff 80 20 7e 09 " + std::string(9, ' ') + " | .. ~.\n"},
      {"", true, ""},
  };
  // With the text column, a short last line is padded by three spaces per absent byte: three bytes
  // leave 5 * 3 = 15. Without it there is no padding.
  for (const auto& c : cases) EXPECT_EQ(dump(c.bytes, c.withText), c.expected);
}

TEST(HexDump, NullBlockWritesNothing) {
  std::ostringstream out;
  EXPECT_EQ(&hex_dump(out, nullptr, 8, true), &out);
  EXPECT_EQ(out.str(), "");
}

TEST(HexDump, StreamStateIsKeptAndHonoured) {
  std::ostringstream out;
  hex_dump(out, "\x0a", 1, false);
  // A hex base and zero fill left behind would print 000a here.
  out << std::setw(4) << 10;
  EXPECT_EQ(out.str(), "0a \n  10");  // decimal with fill ' ' again

  std::ostringstream upper;
  upper << std::uppercase;
  hex_dump(upper, "\xab\x0c", 2, false);
  EXPECT_EQ(upper.str(), "AB 0C \n");
  EXPECT_TRUE(upper.flags() & std::ios_base::uppercase);
}
