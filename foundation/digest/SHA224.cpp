/*
 * Turns the SHA-256 engine into SHA-224 through other initial words and a shorter digest.
 */
#include "SHA224.h"

namespace {

constexpr uint32_t INITIAL[8] = {0xc1059ed8, 0x367cd507, 0x3070dd17, 0xf70e5939,
                                 0xffc00b31, 0x68581511, 0x64f98fa7, 0xbefa4fa4};

}  // namespace

void SHA224::init() { start(INITIAL); }

void SHA224::update(const unsigned char* data, unsigned int length) { SHA256::update(data, length); }

// Seven 4-byte words make the 28 bytes.
void SHA224::final(unsigned char* digest) { finish(digest, 7); }
