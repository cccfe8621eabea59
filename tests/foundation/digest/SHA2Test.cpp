/*
 * Checks four SHA-2 digests through two routes: the one-call functions that return hex text, and
 * the hash objects fed by init, update and final. The first route is pinned to known digests,
 * including lengths around the padding limit. The second must then match it however the message is
 * cut, which exercises the buffering of partial blocks between updates. Last, an object is used
 * again after a new init and through its base class.
 */
#include "SHA224.h"
#include "SHA256.h"
#include "SHA384.h"
#include "SHA512.h"
#include "sha2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Vector {
  std::string message;
  const char* sha224;
  const char* sha256;
  const char* sha384;
  const char* sha512;
};

// 56 bytes, plus one padding byte and the 8-byte length, make 65: one more than a 64-byte block
// holds.
const std::string TWO_BLOCK_256 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// The same for 128-byte blocks: 112 + 1 + 16 = 129.
const std::string TWO_BLOCK_512 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

// As 7 is odd, any 256 bytes in a row contain every byte value once, including zero (at index 219:
// 1536 % 256) and those above 127. A hash that stopped at a zero or mishandled signed chars would
// show here.
std::string mixedMessage() {
  std::string message;
  for (int i = 0; i < 1000; ++i) message.push_back(static_cast<char>((i * 7 + 3) % 256));
  return message;
}

// Hash needs init, update, final and DIGEST_SIZE, the number of bytes final writes. An empty list
// of pieces gives the digest of the empty message.
template <class Hash>
std::string hexOf(const std::vector<std::string>& pieces) {
  Hash hash;
  hash.init();
  for (const std::string& piece : pieces)
    hash.update(reinterpret_cast<const unsigned char*>(piece.data()), static_cast<unsigned int>(piece.size()));
  unsigned char digest[Hash::DIGEST_SIZE];
  hash.final(digest);
  std::string text;
  // Two hex digits and the terminating zero that snprintf adds.
  char pair[3];
  for (unsigned char byte : digest) {
    snprintf(pair, sizeof(pair), "%02x", byte);
    text += pair;
  }
  return text;
}

// The message cut into pieces of the given sizes, cycling through them (0 gives empty pieces).
std::vector<std::string> cut(const std::string& message, const std::vector<size_t>& sizes) {
  // At least one size must be above zero, or the loop never reaches the end. substr shortens the
  // last piece: {0, 3} cuts 1000 bytes into empty and 3-byte pieces in turn, with a single byte
  // left at the end. An empty message gives no pieces.
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t i = 0; at < message.size(); ++i) {
    const size_t size = sizes[i % sizes.size()];
    pieces.push_back(message.substr(at, size));
    at += size;
  }
  return pieces;
}

}  // namespace

TEST(SHA2, PublishedExamples) {
  const Vector vectors[] = {
      {"", "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
       "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a"
       "81a538327af927da3e"},
      {"abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e"
       "2a9ac94fa54ca49f"},
      {mixedMessage(), "23729dacbd480285c5c68439e2fe22ca5611a63cd6c14d2ec5ae2c85",
       "1e9bc38cbf860b9ec31918b065f9b52476c549a782e0e7990bed8ce3868d2371",
       "94c38db521ca733b8904c2d14b6e82d33dcfcc26e1318c579dbee1fc2f472019034e792263b9d46e90e700de2f6e7e91",
       "00e36fccf193e59697a92b5ab24666ce6326d7fa16bf10832d0991ddc591112e9dfa6a636950ed9c4d67344a760654c2ff7785e1d60094d6"
       "51038735b5dccabd"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.message.substr(0, 8));
    EXPECT_EQ(sha224(v.message), v.sha224);
    EXPECT_EQ(sha256(v.message), v.sha256);
    EXPECT_EQ(sha384(v.message), v.sha384);
    EXPECT_EQ(sha512(v.message), v.sha512);
  }
  EXPECT_EQ(sha224(TWO_BLOCK_256), "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525");
  EXPECT_EQ(sha256(TWO_BLOCK_256), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(sha384(TWO_BLOCK_512),
            "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039");
  EXPECT_EQ(sha512(TWO_BLOCK_512),
            "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd"
            "26545e96e55b874be909");
}

// Around the point where the length no longer fits into the last block.
TEST(SHA2, PaddingBoundaries) {
  // 55 + 1 + 8 = 64 still fills one SHA-256 block exactly, while 56 needs a second. For SHA-512
  // the step lies between 111 + 1 + 16 = 128 and 112.
  const struct {
    size_t length;
    const char* sha256;
    const char* sha512;
  } cases[] = {
      {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
       "b0220c772cbf6c1822e2cb38a437d0e1d58772417a4bbb21c961364f8b6143e05aa6316dca8d1d7b19e16448419076395f6086cb55101f"
       "bd6d5497b148e1745f"},
      {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
       "962b64aae357d2a4fee3ded8b539bdc9d325081822b0bfc55583133aab44f18bafe11d72a7ae16c79ce2ba620ae2242d5144809161945f"
       "1367f41b3972e26e04"},
      {111, "6374f73208854473827f6f6a3f43b1f53eaa3b82c21c1a6d69a2110b2a79baad",
       "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b953828274461673c68d04e297b0e"
       "b7b2b4d60fc6b566a2"},
      {112, "f54353008a2553262ecdc4a34749563ba0950e8b0fc8652780b0a614b99683c1",
       "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f58f13"
       "0a407c8830604b70ca"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sha256(std::string(c.length, 'a')), c.sha256) << c.length;
    EXPECT_EQ(sha512(std::string(c.length, 'a')), c.sha512) << c.length;
  }
}

TEST(SHA2, PiecesGiveTheSameDigest) {
  const std::string message = mixedMessage();
  // The sizes aim at the block limits of 64 and 128 bytes: {63, 1} stops one byte short and then
  // completes the block, {64} and {128} end exactly on it, {200} runs across it, and {55, 9, 0}
  // sends an empty piece just after a block is full.
  const std::vector<std::vector<size_t>> cuts = {
      {1}, {0, 3}, {63, 1}, {64}, {128}, {127, 0, 1}, {200}, {55, 9, 0}, {999}, {1000},
  };
  for (const auto& sizes : cuts) {
    const std::vector<std::string> pieces = cut(message, sizes);
    EXPECT_EQ(hexOf<SHA224>(pieces), sha224(message)) << sizes[0];
    EXPECT_EQ(hexOf<SHA256>(pieces), sha256(message)) << sizes[0];
    EXPECT_EQ(hexOf<SHA384>(pieces), sha384(message)) << sizes[0];
    EXPECT_EQ(hexOf<SHA512>(pieces), sha512(message)) << sizes[0];
  }
  // One round of sizes is 4174 bytes, 14 more than a multiple of 64, so the pieces keep starting
  // at different places in a block.
  EXPECT_EQ(hexOf<SHA256>(cut(std::string(1000000, 'a'), {4096, 1, 77})),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(SHA2, ObjectsCanBeReusedAfterInit) {
  SHA256 hash;
  unsigned char first[32], second[32];
  hash.init();
  hash.update(reinterpret_cast<const unsigned char*>("abc"), 3);
  hash.final(first);
  // The second init must leave nothing of the first message behind, or the two digests would
  // differ.
  hash.init();
  hash.update(reinterpret_cast<const unsigned char*>("abc"), 3);
  hash.final(second);
  EXPECT_EQ(std::string(first, first + 32), std::string(second, second + 32));
  SHA2& base = hash;  // used through the base as the package check does
  base.init();
  // A null pointer is accepted with length 0 and adds nothing, so the result is the empty
  // message's digest, which starts with e3. The buffer held the digest of "abc", starting with ba,
  // so a final that wrote nothing would be noticed.
  base.update(nullptr, 0);
  base.final(first);
  EXPECT_EQ(first[0], 0xe3);
}
