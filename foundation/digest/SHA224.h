/*
 * Declares SHA-224 as a SHA-256 variant, so buffering and compression are shared through
 * inheritance.
 */
#ifndef VANTREL_SHA224_H
#define VANTREL_SHA224_H

#include "SHA256.h"

class SHA224 : public SHA256 {
 public:
  static constexpr unsigned int DIGEST_SIZE = 28;
  void init() override;
  void update(const unsigned char* data, unsigned int length) override;
  void final(unsigned char* digest) override;
};

#endif
