#include "leadingNumber.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the classic locale has it.
size_t afterSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return i;
}

// Plain decimals of at most fifteen digits, as devices send them, are their digits divided by a
// power of ten: both exact in a double, so the one rounded division is the correctly rounded value
// that from_chars gives too. False for anything else.
bool readPlainDecimal(const char* p, const char* end, double& value) {
  static const double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t digits = 0;
  int count = 0, fraction = -1;
  for (; p < end && count <= 15; ++p) {
    if (isDigit(*p)) {
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      ++count;
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0) {
      fraction = 0;
    } else {
      break;
    }
  }
  // An exponent, more digits than fit, or no digit at all: the general way.
  if (count == 0 || count > 15 || (p < end && (isDigit(*p) || *p == 'e' || *p == 'E'))) return false;
  const double magnitude = static_cast<double>(digits) / powersOfTen[fraction > 0 ? fraction : 0];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

long leadingInteger(std::string_view text) {
  size_t i = afterSpace(text);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : static_cast<unsigned long>(LONG_MAX);
  unsigned long magnitude = 0;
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
  if (readPlainDecimal(p, end, value)) return value;
  const std::from_chars_result read = std::from_chars(p, end, value);
  return read.ec == std::errc() ? value : 0;
}
