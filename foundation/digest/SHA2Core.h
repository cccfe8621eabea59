#ifndef VANTREL_SHA2CORE_H
#define VANTREL_SHA2CORE_H

#include "sha2.h"

#include <cstdint>
#include <cstring>

// Block buffering, padding and compression shared by the 32-bit (SHA-256) and 64-bit (SHA-512)
// families; Traits gives the word type, block size, round constants and rotation amounts.
template <class Traits>
class SHA2Core : public SHA2 {
 public:
  using Word = typename Traits::Word;
  static constexpr unsigned int BLOCK = Traits::BLOCK;

  void update(const unsigned char* data, unsigned int length) override {
    if (length == 0) return;
    const unsigned int room = BLOCK - pending;
    const unsigned int head = length < room ? length : room;
    memcpy(block + pending, data, head);
    if (length < room) {  // not pending + length, which can wrap for lengths near 4 GiB
      pending += length;
      return;
    }
    const unsigned int rest = length - head;
    const unsigned int wholeBlocks = rest / BLOCK;
    transform(block, 1);
    transform(data + head, wholeBlocks);
    pending = rest % BLOCK;
    memcpy(block, data + head + wholeBlocks * BLOCK, pending);
    compressed += static_cast<uint64_t>(wholeBlocks + 1) * BLOCK;
  }

  // The compression function over consecutive whole blocks.
  void transform(const unsigned char* data, unsigned int blocks) {
    for (unsigned int b = 0; b < blocks; ++b) compress(data + static_cast<size_t>(b) * BLOCK);
  }

 protected:
  void start(const Word (&initial)[8]) {
    compressed = 0;
    pending = 0;
    memcpy(state, initial, sizeof(state));
  }

  // Pads, compresses the last block or blocks and writes the first words of the state.
  void finish(unsigned char* digest, unsigned int words) {
    constexpr unsigned int LENGTH_BYTES = 2 * sizeof(Word);
    const unsigned int blocks = pending + 1 + LENGTH_BYTES > BLOCK ? 2 : 1;
    const unsigned int end = blocks * BLOCK;
    memset(block + pending, 0, end - pending);
    block[pending] = 0x80;
    const uint64_t bytes = compressed + pending;
    // The length in bits, big-endian; above 64 bits only the three bits shifted out of the bytes.
    const uint64_t bits = bytes << 3;
    for (unsigned int i = 0; i < 8; ++i) block[end - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    if (LENGTH_BYTES > 8) block[end - 9] = static_cast<unsigned char>(bytes >> 61);
    transform(block, blocks);
    for (unsigned int w = 0; w < words; ++w)
      for (unsigned int i = 0; i < sizeof(Word); ++i)
        digest[w * sizeof(Word) + i] = static_cast<unsigned char>(state[w] >> (8 * (sizeof(Word) - 1 - i)));
  }

 private:
  static Word rotr(Word x, unsigned int n) { return (x >> n) | (x << (8 * sizeof(Word) - n)); }

  void compress(const unsigned char* data) {
    Word w[Traits::ROUNDS];
    for (unsigned int t = 0; t < 16; ++t) {
      w[t] = 0;
      for (unsigned int i = 0; i < sizeof(Word); ++i) w[t] = (w[t] << 8) | data[t * sizeof(Word) + i];
    }
    for (unsigned int t = 16; t < Traits::ROUNDS; ++t) {
      const Word s0 = rotr(w[t - 15], Traits::s0[0]) ^ rotr(w[t - 15], Traits::s0[1]) ^ (w[t - 15] >> Traits::s0[2]);
      const Word s1 = rotr(w[t - 2], Traits::s1[0]) ^ rotr(w[t - 2], Traits::s1[1]) ^ (w[t - 2] >> Traits::s1[2]);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    Word v[8];
    memcpy(v, state, sizeof(v));
    for (unsigned int t = 0; t < Traits::ROUNDS; ++t) {
      const Word S1 = rotr(v[4], Traits::S1[0]) ^ rotr(v[4], Traits::S1[1]) ^ rotr(v[4], Traits::S1[2]);
      const Word ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
      const Word t1 = v[7] + S1 + ch + Traits::K[t] + w[t];
      const Word S0 = rotr(v[0], Traits::S0[0]) ^ rotr(v[0], Traits::S0[1]) ^ rotr(v[0], Traits::S0[2]);
      const Word maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      memmove(v + 1, v, 7 * sizeof(Word));
      v[4] += t1;
      v[0] = t1 + S0 + maj;
    }
    for (unsigned int i = 0; i < 8; ++i) state[i] += v[i];
  }

  uint64_t compressed = 0;  // message bytes already compressed in whole blocks
  unsigned int pending = 0;  // bytes waiting in the block buffer, always below one block
  unsigned char block[2 * BLOCK];
  Word state[8];
};

#endif
