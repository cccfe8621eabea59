#include "JSONStringParser.h"

#include "IRPCValue.h"

#include <algorithm>
#include <cstdint>

namespace {

// These nine code points are not encoded: each becomes a single "?".
const uint32_t replacedCodePoints[] = {0xD800, 0xDB7F, 0xDB80, 0xDBFF, 0xDC00, 0xDF80, 0xDFFF, 0xFFFE, 0xFFFF};

// Digits are not validated: any character gets a value, so garbage gives a garbage code point
// rather than an error.
signed char hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<signed char>(c - 48);
  if (c >= 'a' && c <= 'f') return static_cast<signed char>(c - 87);
  return static_cast<signed char>(c - 55);
}

}  // namespace

void JSONStringParser::reset() {
  JSONParserWithResult::reset();
  state = BEFORE_QUOTE;
  text.clear();
}

int JSONStringParser::fail() {
  deleteResult();
  state = BROKEN;
  return FAILED;
}

int JSONStringParser::parse(char c, char /*next*/) {
  switch (state) {
    case BEFORE_QUOTE:
      if (c == '"') {
        state = INSIDE;
        return MORE;
      }
      return isJSONWhitespace(c) ? MORE : fail();
    case INSIDE:
      if (c == '\\') {
        state = AFTER_BACKSLASH;
      } else if (c == '"') {
        setResult(new StringValue(text));
        state = DONE;
        return COMPLETE;
      } else {
        text.push_back(c);
      }
      return MORE;
    case AFTER_BACKSLASH:
      readEscape(c);
      return MORE;
    case HEX_1:
    case HEX_2:
    case HEX_3:
    case HEX_4:
      readHexDigit(c);
      return MORE;
    case DONE:
      return isJSONWhitespace(c) ? COMPLETE : fail();
    default:
      return FAILED;
  }
}

void JSONStringParser::readEscape(char c) {
  static const char shortEscapes[] = "b\bf\fn\nr\rt\t";
  state = INSIDE;
  if (c == 'u') {
    state = HEX_1;
    return;
  }
  for (const char* e = shortEscapes; *e; e += 2) {
    if (*e == c) {
      text.push_back(e[1]);
      return;
    }
  }
  text.push_back(c);
}

void JSONStringParser::readHexDigit(char c) {
  const int index = state - HEX_1;
  hexDigits[index] = hexValue(c);
  if (state != HEX_4) {
    ++state;
    return;
  }
  state = INSIDE;
  // Sign-extended digit values, combined bit by bit.
  uint32_t codePoint = 0;
  for (int i = 0; i < 4; ++i) codePoint |= static_cast<uint32_t>(static_cast<int32_t>(hexDigits[i])) << (12 - 4 * i);
  appendCodePoint(codePoint);
}

void JSONStringParser::appendCodePoint(uint32_t cp) {
  if (cp > 0x10FFFF || std::find(std::begin(replacedCodePoints), std::end(replacedCodePoints), cp) !=
                           std::end(replacedCodePoints)) {
    text.push_back('?');
    return;
  }
  if (cp == 0) return;
  if (cp < 0x80) {
    text.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
