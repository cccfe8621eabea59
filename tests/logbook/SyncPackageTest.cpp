/*
 * Checks how text is packed into a package, four length bytes followed by a zlib stream, and read
 * back in two ways: decompressString returns only the text, while readSyncPackage also reports
 * success and an error. Packages come from compressString or from a local helper using zlib
 * directly, so reading is tested against a second writer. The damaged ones are mostly altered
 * copies of a good package. The nonce digest is tested separately and shares no state with them.
 */
#include "nonceAnswer.h"
#include "syncPackage.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace {

// A standard zlib stream, with final block and checksum, behind the length.
std::string standardSyncPackage(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string stream(size, '\0');
  // Takes size as the room available, the worst case from compressBound, and overwrites it with
  // the bytes really used, so the resize must follow.
  compress2(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 6);
  stream.resize(size);
  const uint32_t length = static_cast<uint32_t>(text.size());
  // The lowest byte comes first: a length of 300 gives 0x2c, 0x01, 0, 0.
  return std::string{static_cast<char>(length & 0xff), static_cast<char>(length >> 8 & 0xff),
                     static_cast<char>(length >> 16 & 0xff), static_cast<char>(length >> 24)} +
         stream;
}

}  // namespace

TEST(SyncPackage, TheExactBytesOfAPackage) {
  const std::string abc = compressString("abc");
  // The explicit 15 is needed because the literal holds zero bytes, at which a plain C string
  // would end.
  EXPECT_EQ(abc, std::string("\x03\x00\x00\x00\x78\xDA\x4A\x4C\x4A\x06\x00\x00\x00\xFF\xFF", 15));
  EXPECT_EQ(decompressString(abc), "abc");
  for (const char* tiny : {"", "\x03", "\x03\x00\x00\x00"}) EXPECT_EQ(decompressString(tiny), "");
}

TEST(SyncPackage, LongTextsAndStandardStreamsRoundTrip) {
  std::string logbook;
  for (int i = 0; i < 5000; ++i) logbook += "\"2023-05-01\",\"C172\",\"" + std::to_string(i * 7919) + "\"\r\n";
  for (const std::string& package : {compressString(logbook), standardSyncPackage(logbook)}) {
    EXPECT_EQ(decompressString(package), logbook);
    std::string text, error;
    EXPECT_TRUE(readSyncPackage(package, text, error)) << error;
    EXPECT_EQ(text, logbook);
  }
  std::string text, error;
  EXPECT_TRUE(readSyncPackage(compressString(""), text, error)) << error;
  EXPECT_EQ(text, "");
}

// A damaged package must be refused whole, before any owner replaces its data with part of it.
TEST(SyncPackage, DamagedPackagesAreRefusedWhole) {
  const std::string good = compressString(std::string(3000, 'x') + "tail");
  std::string flipped = good;
  // Index 6 lies behind the four length bytes and the two-byte zlib header, so the compressed data
  // itself is hit.
  flipped[6] = static_cast<char>(flipped[6] ^ 0x55);
  std::string longer = good;
  // The length 3004 is stored as 0xbc 0x0b 0 0, so this announces 3005 without a carry.
  longer[0] = static_cast<char>(longer[0] + 1);
  std::string huge = good;
  huge[3] = '\x7f';
  struct Case {
    const char* what;
    std::string package;
  } cases[] = {
      {"too short", std::string("\x03\x00\x00\x00\x78", 5)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"damaged stream", flipped},
      {"announces more than it holds", longer},
      {"announces more than user data can be", huge},
      {"not zlib", std::string("\x03\x00\x00\x00" "abcdefgh", 12)},
      {"bytes after a final block", standardSyncPackage("abc") + "junk"},
      {"unpacks to more than announced", std::string("\x01\x00\x00\x00", 4) + good.substr(4)},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that the last check proves a refusal empties the text.
    std::string text = "old", error;
    EXPECT_FALSE(readSyncPackage(c.package, text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(text, "") << c.what;
  }
}

TEST(NonceAnswer, IsTheDigestOfNonceAndSecret) {
  // printf 'n0nce-42test-secret-0123456789' | sha256sum
  EXPECT_EQ(solveNonceChallenge("n0nce-42", "test-secret-0123456789"),
            "8b298bf5ca1b6839dbe6d596d4e81f63f3f3459a6dc58ffc3650e6cd72085e62");
  const std::string a = solveNonceChallenge("abc", "s");
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(solveNonceChallenge("abc", "s"), a);
  EXPECT_NE(solveNonceChallenge("abd", "s"), a);
  // Nonce and secret are joined with nothing between them, so both calls digest the same single
  // "s".
  EXPECT_EQ(solveNonceChallenge("", "s"), solveNonceChallenge("s", ""));
}
