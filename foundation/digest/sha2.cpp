/*
 * Hashes whole strings to hexadecimal text, with one template running init, update and final for
 * each of the four hash classes.
 */
#include "sha2.h"

#include "SHA224.h"
#include "SHA256.h"
#include "SHA384.h"
#include "SHA512.h"

#include <cstdio>

namespace {

// Pieces small enough for the 32-bit length of update, so that longer strings are hashed whole.
constexpr size_t PIECE = 1u << 30;

// An empty string skips the update loop and still gets a valid digest, since final does the
// padding.
template <class Hash>
std::string hexDigest(const std::string& input) {
  Hash hash;
  hash.init();
  const unsigned char* data = reinterpret_cast<const unsigned char*>(input.data());
  for (size_t at = 0; at < input.size(); at += PIECE)
    hash.update(data + at, static_cast<unsigned int>(input.size() - at < PIECE ? input.size() - at : PIECE));
  unsigned char digest[Hash::DIGEST_SIZE];
  hash.final(digest);
  char text[2 * Hash::DIGEST_SIZE + 1];
  // Each call writes two digits and a terminator that the next call overwrites; the last
  // terminator takes the array's extra byte.
  for (unsigned int i = 0; i < Hash::DIGEST_SIZE; ++i) snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return std::string(text, 2 * Hash::DIGEST_SIZE);
}

}  // namespace

std::string sha224(std::string input) { return hexDigest<SHA224>(input); }
std::string sha256(std::string input) { return hexDigest<SHA256>(input); }
std::string sha384(std::string input) { return hexDigest<SHA384>(input); }
std::string sha512(std::string input) { return hexDigest<SHA512>(input); }
