#include "JSONStringParser.h"

#include "findAnyOf.h"

#include <algorithm>
#include <cstdint>

namespace {

// A buffer beyond this is given back by trim rather than kept for the next string.
const size_t keptStringCapacity = 64 * 1024;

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

void JSONStringParser::begin() {
  state = INSIDE;
  hidSpecial = false;
  collected.clear();
}

void JSONStringParser::trim() {
  if (collected.capacity() > keptStringCapacity) std::string().swap(collected);
}

bool JSONStringParser::parse(char c) {
  switch (state) {
    case INSIDE:
      if (c == '"') {
        close();
        return true;
      }
      if (c == '\\') {
        state = AFTER_BACKSLASH;
      } else {
        collected.push_back(c);
      }
      return false;
    case AFTER_BACKSLASH:
      readEscape(c);
      return false;
    case HEX_1:
    case HEX_2:
    case HEX_3:
    case HEX_4:
      readHexDigit(c);
      return false;
    default:  // already closed
      return true;
  }
}

const char* JSONStringParser::parse(const char* p, const char* end) {
  while (p < end) {
    if (state != INSIDE) {
      if (parse(*p++)) break;
      continue;
    }
    const char* special = findAnyOf<'"', '\\'>(p, end);
    // Most strings lie whole in the text and have no escape: they are not copied here at all.
    if (special < end && *special == '"' && collected.empty()) {
      state = DONE;
      content = std::string_view(p, static_cast<size_t>(special - p));
      return special + 1;
    }
    if (special > p) collected.append(p, static_cast<size_t>(special - p));
    p = special;
    if (p == end) break;
    if (*p == '"') {
      close();
      return p + 1;
    }
    p = readSpecial(p, end);
  }
  return p;
}

void JSONStringParser::close() {
  state = DONE;
  content = collected;
}

// An escape that lies whole in the text is taken at once; one that the text cuts by the steps.
const char* JSONStringParser::readSpecial(const char* p, const char* end) {
  const size_t left = static_cast<size_t>(end - p);
  if (*p == '\\' && left >= 2 && p[1] != 'u') {
    readEscape(p[1]);
    return p + 2;
  }
  if (*p == '\\' && left >= 6 && p[1] == 'u') {
    for (int i = 0; i < 4; ++i) takeHexDigit(i, p[2 + i]);
    appendCodePoint(codePointOfDigits());
    return p + 6;
  }
  parse(*p);
  return p + 1;
}

void JSONStringParser::readEscape(char c) {
  state = INSIDE;
  switch (c) {
    case 'u': state = HEX_1; return;
    case 'b': c = '\b'; break;
    case 'f': c = '\f'; break;
    case 'n': c = '\n'; break;
    case 'r': c = '\r'; break;
    case 't': c = '\t'; break;
    default: break;  // the character itself
  }
  collected.push_back(c);
}

void JSONStringParser::readHexDigit(char c) {
  takeHexDigit(state - HEX_1, c);
  if (state != HEX_4) {
    ++state;
    return;
  }
  state = INSIDE;
  appendCodePoint(codePointOfDigits());
}

void JSONStringParser::takeHexDigit(int index, char c) {
  hexDigits[index] = hexValue(c);
  hidSpecial = hidSpecial || c == '"' || c == '\\';
}

// Sign-extended digit values, combined bit by bit.
uint32_t JSONStringParser::codePointOfDigits() const {
  uint32_t codePoint = 0;
  for (int i = 0; i < 4; ++i) codePoint |= static_cast<uint32_t>(static_cast<int32_t>(hexDigits[i])) << (12 - 4 * i);
  return codePoint;
}

void JSONStringParser::appendCodePoint(uint32_t cp) {
  // All of them lie above the first.
  if (cp >= replacedCodePoints[0] &&
      (cp > 0x10FFFF || std::find(std::begin(replacedCodePoints), std::end(replacedCodePoints), cp) !=
                            std::end(replacedCodePoints))) {
    collected.push_back('?');
    return;
  }
  if (cp == 0) return;
  if (cp < 0x80) {
    collected.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    collected.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    collected.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    collected.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    collected.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    collected.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    collected.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    collected.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    collected.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    collected.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
