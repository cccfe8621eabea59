#include "leadingNumber.h"

#include "exactDecimal.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the classic locale has it.
size_t afterSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return i;
}

}  // namespace

long leadingInteger(std::string_view text) {
  size_t i = afterSpace(text);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : static_cast<unsigned long>(LONG_MAX);
  unsigned long magnitude = 0;
  // Eighteen digits cannot leave the range; only the ones after them are checked.
  const size_t unchecked = std::min(text.size(), i + 18);
  for (; i < unchecked && isDigit(text[i]); ++i) magnitude = magnitude * 10 + static_cast<unsigned long>(text[i] - '0');
  for (; i < text.size() && isDigit(text[i]); ++i) {
    const unsigned long digit = static_cast<unsigned long>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<long>(magnitude);
  return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
}

double leadingDecimal(std::string_view text) {
  size_t i = afterSpace(text);
  // from_chars takes a minus sign but no plus sign, and no sign after a plus sign either.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && text[i] == '-') return 0;
  }
  const char* p = text.data() + i;
  const char* end = text.data() + text.size();
  double value = 0;
  if (readExactDecimal(p, end, value)) return value;
  const std::from_chars_result read = std::from_chars(p, end, value);
  return read.ec == std::errc() ? value : 0;
}
