/*
 * Computes a sentence's checksum over its characters and appends it as text.
 */
#include "nmeaChecksum.h"

#include <cstdio>

unsigned calculateNMEAChecksum(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  if (end > 0 && text[0] == '$') begin = 1;
  // "$AB*" sums only A and B, 0x41 ^ 0x42, and becomes "$AB*03".
  if (end > begin && text[end - 1] == '*') --end;
  unsigned char sum = 0;
  for (size_t i = begin; i < end; ++i) sum ^= static_cast<unsigned char>(text[i]);
  return sum;
}

std::string appendNMEAChecksum(const std::string& text) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02X", calculateNMEAChecksum(text));
  return text + digits;
}
