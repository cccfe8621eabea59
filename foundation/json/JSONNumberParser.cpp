#include "JSONNumberParser.h"

#include "IRPCValue.h"

#include <locale>
#include <sstream>

namespace {

bool isExponentLetter(char c) { return c == 'e' || c == 'E'; }

bool canContinueNumber(char c) { return isJSONDigit(c) || c == '+' || c == '-' || c == '.' || isExponentLetter(c); }

// Read in the classic locale, whatever locale the program runs in. Text the extraction rejects
// reads as 0, out-of-range values as the limits.
template <typename T>
T readClassic(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  T value = 0;
  stream >> value;
  return value;
}

}  // namespace

void JSONNumberParser::reset() {
  JSONParserWithResult::reset();
  state = START;
  floating = false;
  text.clear();
}

int JSONNumberParser::fail() {
  deleteResult();
  state = BROKEN;
  return FAILED;
}

// The state after accepting c, or BROKEN when c does not fit here.
int JSONNumberParser::nextState(char c) const {
  switch (state) {
    case START:
      if (c == '-' || c == '+' || isJSONDigit(c)) return INTEGER_DIGITS;
      return c == '.' ? FRACTION_DIGITS : BROKEN;
    case INTEGER_DIGITS:
      if (isJSONDigit(c)) return INTEGER_DIGITS;
      if (c == '.') return FRACTION_DIGITS;
      return isExponentLetter(c) ? AFTER_EXPONENT_LETTER : BROKEN;
    case FRACTION_DIGITS:
      if (isJSONDigit(c)) return FRACTION_DIGITS;
      return isExponentLetter(c) ? AFTER_EXPONENT_LETTER : BROKEN;
    case AFTER_EXPONENT_LETTER:
      return c == '+' || c == '-' || isJSONDigit(c) ? EXPONENT_DIGITS : BROKEN;
    case EXPONENT_DIGITS:
      return isJSONDigit(c) ? EXPONENT_DIGITS : BROKEN;
    default:
      return BROKEN;
  }
}

int JSONNumberParser::parse(char c, char next) {
  const int after = nextState(c);
  if (after == BROKEN) return fail();
  if (after == FRACTION_DIGITS || after == AFTER_EXPONENT_LETTER) floating = true;
  state = after;
  text.push_back(c);
  if (canContinueNumber(next)) return MORE;
  complete();
  return COMPLETE;
}

void JSONNumberParser::complete() {
  if (floating) {
    setResult(new DoubleValue(readClassic<double>(text)));
  } else {
    setResult(new IntegerValue(readClassic<long>(text)));
  }
}
