/*
 * Checks the CRC-32 table, the whole-buffer function against known check values, and the
 * single-byte step the two rest on.
 */
#include "CRC32.h"

#include <gtest/gtest.h>

#include <string>

TEST(CRC32, TableEntries) {
  EXPECT_EQ(crc_32_tab[0], 0u);
  EXPECT_EQ(crc_32_tab[1], 0x77073096u);
  // Index 128 is a lone top bit: seven shifts bring it to 1, and the eighth leaves the bare
  // polynomial.
  EXPECT_EQ(crc_32_tab[128], 0xEDB88320u);
  EXPECT_EQ(crc_32_tab[255], 0x2D02EF8Du);
}

TEST(CRC32, CheckValues) {
  const struct {
    std::string data;
    unsigned int crc;
  } cases[] = {
      {"123456789", 0xCBF43926u},
      {"", 0u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string("\0\0\0\0", 4), 0x2144DF1Cu},
  };
  for (const auto& c : cases) EXPECT_EQ(crc32buf(c.data.data(), c.data.size()), c.crc) << c.data;
}

TEST(CRC32, StepwiseEqualsWhole) {
  std::string data;
  for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>(i * 31 + 7));
  // updateCRC32 does not invert, so the caller supplies the starting ones and the final XOR, as
  // crc32buf does itself.
  unsigned int crc = 0xFFFFFFFFu;
  for (char byte : data) crc = updateCRC32(static_cast<unsigned char>(byte), crc);
  EXPECT_EQ(crc ^ 0xFFFFFFFFu, crc32buf(data.data(), data.size()));
  EXPECT_EQ(updateCRC32(0x00, 0x00000000u), 0u);  // no inversion inside the step
  EXPECT_EQ(updateCRC32(0x01, 0x00000000u), 0x77073096u);
}
