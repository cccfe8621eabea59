/*
 * Supplies the 64-bit parameters that make the shared SHA-2 core into SHA-512.
 */
#ifndef VANTREL_SHA512_H
#define VANTREL_SHA512_H

#include "SHA2Core.h"

struct SHA512Traits {
  using Word = uint64_t;
  static constexpr unsigned int BLOCK = 128;
  static constexpr unsigned int ROUNDS = 80;
  static constexpr unsigned int S0[3] = {28, 34, 39};
  static constexpr unsigned int S1[3] = {14, 18, 41};
  /* As in the 32-bit traits, the third number of s0 and s1 is a shift, not a rotation. */
  static constexpr unsigned int s0[3] = {1, 8, 7};
  static constexpr unsigned int s1[3] = {19, 61, 6};
  static const uint64_t K[80];
};

class SHA512 : public SHA2Core<SHA512Traits> {
 public:
  static constexpr unsigned int DIGEST_SIZE = 64;
  void init() override;
  void final(unsigned char* digest) override;
};

#endif
