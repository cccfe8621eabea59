#include "JSONNumberParser.h"

#include "IJSONParser.h"
#include "IRPCValue.h"
#include "exactDecimal.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <locale>
#include <sstream>

namespace {

const size_t keptCapacity = 64 * 1024;
// Up to this many digits an integer cannot leave the range of long.
const long kDigitsOfAnyLong = 18;

bool isExponentLetter(char c) { return c == 'e' || c == 'E'; }

bool canContinueNumber(char c) { return isJSONDigit(c) || c == '+' || c == '-' || c == '.' || isExponentLetter(c); }

// Numbers read as the standard stream extraction in the classic locale reads them, whatever
// locale the program runs in: text it rejects as a whole reads as 0, out-of-range values as the
// limits. The extraction itself is the reference and the way for rare texts; it is far too slow
// for every number.
double readClassicDouble(std::string_view text) {
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  double value = 0;
  stream >> value;
  return value;
}

// An optional minus sign and digits; beyond the 64-bit range the nearest limit.
long readInteger(std::string_view text) {
  const bool negative = text[0] == '-';
  const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  uint64_t magnitude = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<long>(magnitude);
  return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
}

// Text that the general reader does not take whole (out of range, or without the digits that the
// extraction needs, which then reads 0) goes to the extraction.
double readGeneralDouble(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  if (read.ec != std::errc() || read.ptr != end) return readClassicDouble(text);
  return value;
}

double readDouble(std::string_view text) {
  double value = 0.0;
  if (readExactDecimal(text.data(), text.data() + text.size(), value) == text.data() + text.size()) return value;
  return readGeneralDouble(text);
}

// The end of the number text at p as the states accept it (an optional minus sign, digits, a point
// and digits, an exponent letter with an optional sign and digits, each part optional), or where
// it breaks that form; whether it has a point or an exponent in floating.
const char* endOfNumberForm(const char* p, const char* end, bool& floating) {
  const auto skipDigits = [end](const char* q) {
    while (q < end && isJSONDigit(*q)) ++q;
    return q;
  };
  p = skipDigits(p + (*p == '-' ? 1 : 0));
  floating = p < end && (*p == '.' || isExponentLetter(*p));
  if (p < end && *p == '.') p = skipDigits(p + 1);
  if (p == end || !isExponentLetter(*p)) return p;
  ++p;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  return skipDigits(p);
}

}  // namespace

void JSONNumberParser::begin() {
  state = START;
  floating = false;
  collected.clear();
}

void JSONNumberParser::trim() {
  if (collected.capacity() > keptCapacity) std::string().swap(collected);
}

JSONNumberParser::State JSONNumberParser::nextState(char c) const {
  switch (state) {
    case START:
      if (c == '-' || isJSONDigit(c)) return INTEGER_DIGITS;
      return c == '.' ? FRACTION_DIGITS : REJECTED;
    case INTEGER_DIGITS:
      if (isJSONDigit(c)) return INTEGER_DIGITS;
      if (c == '.') return FRACTION_DIGITS;
      return isExponentLetter(c) ? AFTER_EXPONENT_LETTER : REJECTED;
    case FRACTION_DIGITS:
      if (isJSONDigit(c)) return FRACTION_DIGITS;
      return isExponentLetter(c) ? AFTER_EXPONENT_LETTER : REJECTED;
    case AFTER_EXPONENT_LETTER:
      return c == '+' || c == '-' || isJSONDigit(c) ? EXPONENT_DIGITS : REJECTED;
    case EXPONENT_DIGITS:
      return isJSONDigit(c) ? EXPONENT_DIGITS : REJECTED;
    default:
      return REJECTED;
  }
}

int JSONNumberParser::parse(char c, char next) {
  const State after = nextState(c);
  if (after == REJECTED) {
    state = REJECTED;
    return IJSONParser::FAILED;
  }
  if (after == FRACTION_DIGITS || after == AFTER_EXPONENT_LETTER) floating = true;
  state = after;
  collected.push_back(c);
  return canContinueNumber(next) ? IJSONParser::MORE : IJSONParser::COMPLETE;
}

const char* JSONNumberParser::parse(const char* p, const char* end, char last, int& code) {
  code = IJSONParser::MORE;
  while (p < end && code == IJSONParser::MORE) {
    // A run of digits where digits keep the state: taken at once.
    const char* digits = p;
    if (inDigits()) {
      while (p < end && isJSONDigit(*p)) ++p;
    }
    if (p > digits) {
      collected.append(digits, p);
      if (!canContinueNumber(p < end ? *p : last)) code = IJSONParser::COMPLETE;
      continue;
    }
    code = parse(*p, p + 1 < end ? p[1] : last);
    ++p;
  }
  return p;
}

IRPCValue* JSONNumberParser::readWhole(const char*& p, const char* end) {
  // Most numbers are integers: digits after an optional minus sign, their value taken on the way.
  const bool negative = *p == '-';
  const char* digits = p + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  const char* last = readDigitRun(digits, end, magnitude);
  if (last == end) return nullptr;
  if (last > digits && !canContinueNumber(*last)) {
    const std::string_view text(p, static_cast<size_t>(last - p));
    p = last;
    if (last - digits > kDigitsOfAnyLong) return new IntegerValue(readInteger(text));
    const long value = static_cast<long>(magnitude);
    return new IntegerValue(negative ? -value : value);
  }
  // And most of the rest decimals that the states would accept as well.
  double decimal = 0;
  const char* decimalEnd = readExactDecimalAfterInteger(last, end, negative, magnitude, last - digits, decimal);
  if (decimalEnd && decimalEnd < end && !canContinueNumber(*decimalEnd)) {
    p = decimalEnd;
    return new DoubleValue(decimal);
  }
  // The rest when the number's form ends where the characters that may continue a number do.
  bool isFloating = false;
  last = endOfNumberForm(p, end, isFloating);
  if (last == end || canContinueNumber(*last)) return nullptr;
  const std::string_view text(p, static_cast<size_t>(last - p));
  p = last;
  // Not an exact decimal, or it would have been taken above.
  if (isFloating) return new DoubleValue(readGeneralDouble(text));
  return new IntegerValue(readInteger(text));
}

IRPCValue* JSONNumberParser::makeValue() const { return makeValue(collected); }

IRPCValue* JSONNumberParser::makeValue(std::string_view text) const {
  if (floating) return new DoubleValue(readDouble(text));
  return new IntegerValue(readInteger(text));
}
