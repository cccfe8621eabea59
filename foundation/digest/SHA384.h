/*
 * Declares SHA-384 as a SHA-512 variant, so buffering and compression are shared through
 * inheritance.
 */
#ifndef VANTREL_SHA384_H
#define VANTREL_SHA384_H

#include "SHA512.h"

class SHA384 : public SHA512 {
 public:
  static constexpr unsigned int DIGEST_SIZE = 48;
  void init() override;
  void update(const unsigned char* data, unsigned int length) override;
  void final(unsigned char* digest) override;
};

#endif
