/*
 * Folds the bytes of a sentence into one exclusive or and prints it as hex.
 */
#include "nmeaChecksum.h"

#include <cstdio>

unsigned calculateNMEAChecksum(const std::string& text) {
  size_t begin = !text.empty() && text.front() == '$' ? 1 : 0;
  size_t end = text.size();
  if (end > begin && text.back() == '*') --end;
  unsigned sum = 0;
  for (size_t i = begin; i < end; ++i) sum ^= static_cast<unsigned char>(text[i]);
  return sum;
}

std::string appendNMEAChecksum(const std::string& text) {
  char digits[8];
  // The sum stays within one byte, so "$AB*" (0x41 ^ 0x42) becomes "$AB*03".
  std::snprintf(digits, sizeof digits, "%02X", calculateNMEAChecksum(text));
  return text + digits;
}
