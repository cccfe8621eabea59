#include "nmeaChecksum.h"

int calculateNMEAChecksum(const std::string& text) {
  size_t begin = !text.empty() && text.front() == '$' ? 1 : 0;
  size_t end = text.size();
  if (end > begin && text.back() == '*') --end;
  int sum = 0;
  for (size_t i = begin; i < end; ++i) sum ^= static_cast<unsigned char>(text[i]);
  return sum;
}
