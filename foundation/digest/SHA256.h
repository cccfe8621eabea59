/*
 * Supplies the 32-bit parameters that make the shared SHA-2 core into SHA-256.
 */
#ifndef VANTREL_SHA256_H
#define VANTREL_SHA256_H

#include "SHA2Core.h"

struct SHA256Traits {
  using Word = uint32_t;
  static constexpr unsigned int BLOCK = 64;
  static constexpr unsigned int ROUNDS = 64;
  /* The capital pairs hold three rotations; in s0 and s1 the third number is a plain shift. */
  static constexpr unsigned int S0[3] = {2, 13, 22};
  static constexpr unsigned int S1[3] = {6, 11, 25};
  static constexpr unsigned int s0[3] = {7, 18, 3};
  static constexpr unsigned int s1[3] = {17, 19, 10};
  static const uint32_t K[64];
};

class SHA256 : public SHA2Core<SHA256Traits> {
 public:
  static constexpr unsigned int DIGEST_SIZE = 32;
  void init() override;
  void final(unsigned char* digest) override;
};

#endif
