/*
 * Turns the SHA-512 engine into SHA-384; only the initial words and the digest length differ.
 */
#include "SHA384.h"

namespace {

constexpr uint64_t SHA384_INITIAL[8] = {0xcbbb9d5dc1059ed8ULL, 0x629a292a367cd507ULL, 0x9159015a3070dd17ULL,
                                 0x152fecd8f70e5939ULL, 0x67332667ffc00b31ULL, 0x8eb44a8768581511ULL,
                                 0xdb0c2e0d64f98fa7ULL, 0x47b5481dbefa4fa4ULL};

}  // namespace

void SHA384::init() { start(SHA384_INITIAL); }

void SHA384::update(const unsigned char* data, unsigned int length) { SHA512::update(data, length); }

// Six 8-byte words make the 48 bytes; the last two state words are dropped.
void SHA384::final(unsigned char* digest) { finish(digest, 6); }
