#ifndef VANTREL_SHA2_H
#define VANTREL_SHA2_H

// The SHA-2 hashes of FIPS 180-4: incremental classes and hexadecimal digests of strings.

#include <string>

// Hash objects are values; they are never deleted through this base.
class SHA2 {
 public:
  virtual void init() = 0;
  virtual void update(const unsigned char* data, unsigned int length) = 0;
  // Writes the digest; init() must be called again before the object is reused.
  virtual void final(unsigned char* digest) = 0;

 protected:
  ~SHA2() = default;
};

// Lowercase hexadecimal digests of the string's bytes (56, 64, 96 and 128 characters).
std::string sha224(std::string input);
std::string sha256(std::string input);
std::string sha384(std::string input);
std::string sha512(std::string input);

#endif
