#include "JSONStringParser.h"

#include "findAnyOf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The four digits of a \u escape: sign-extended digit values, combined bit by bit.
uint32_t codePointOfHex(const char* digits) {
  uint32_t codePoint = 0;
  for (int i = 0; i < 4; ++i)
    codePoint |= static_cast<uint32_t>(static_cast<int32_t>(hexValue(digits[i]))) << (12 - 4 * i);
  return codePoint;
}

// The byte that a backslash and c stand for, but for "u".
char escapedByte(char c) {
  switch (c) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;  // the character itself
  }
}

// Writes the code point of an escape at out, as up to four bytes of UTF-8; returns their end.
char* encodeCodePoint(uint32_t cp, char* out) {
  // All of them lie above the first.
  if (cp >= replacedCodePoints[0] &&
      (cp > 0x10FFFF || std::find(std::begin(replacedCodePoints), std::end(replacedCodePoints), cp) !=
                            std::end(replacedCodePoints))) {
    *out = '?';
    return out + 1;
  }
  if (cp == 0) return out;
  if (cp < 0x80) {
    *out = static_cast<char>(cp);
    return out + 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return out + 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return out + 4;
}

bool isQuoteOrBackslash(char c) { return c == '"' || c == '\\'; }

}  // namespace

void JSONStringParser::begin() {
  state = INSIDE;
  hidSpecial = false;
  collected.clear();
}

void JSONStringParser::trim() {
  if (collected.capacity() > keptStringCapacity) std::string().swap(collected);
  if (whole.size() > keptStringCapacity) std::string().swap(whole);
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
  if (c == 'u') {
    state = HEX_1;
    return;
  }
  state = INSIDE;
  collected.push_back(escapedByte(c));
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
  hexDigits[index] = c;
  hidSpecial = hidSpecial || isQuoteOrBackslash(c);
}

uint32_t JSONStringParser::codePointOfDigits() const { return codePointOfHex(hexDigits); }

void JSONStringParser::appendCodePoint(uint32_t cp) {
  char bytes[4];
  collected.append(bytes, static_cast<size_t>(encodeCodePoint(cp, bytes) - bytes));
}

char* JSONStringParser::wholeRoom(size_t size) {
  if (whole.size() < size) whole.resize(std::max(size, 2 * whole.size()));
  return whole.data();
}

// Bytes up to an escape are copied sixteen at a time where the text and the buffer have them, which
// costs less than a copy of their exact length.
const char* JSONStringParser::readWhole(const char* p, const char* end) {
  constexpr size_t chunk = 16;
  // An escape writes at most four bytes.
  constexpr size_t escapeRoom = 4;
  size_t length = 0;
  for (;;) {
    const char* special = findAnyOf<'"', '\\'>(p, end);
    if (special == end) return nullptr;
    const size_t run = static_cast<size_t>(special - p);
    char* out = wholeRoom(length + std::max(run, chunk) + escapeRoom) + length;
    if (run <= chunk && end - p >= static_cast<std::ptrdiff_t>(chunk)) {
      std::memcpy(out, p, chunk);
    } else {
      std::memcpy(out, p, run);
    }
    out += run;
    length += run;
    if (*special == '"') {
      state = DONE;
      content = std::string_view(whole.data(), length);
      return special + 1;
    }
    p = special + 1;
    if (p == end) return nullptr;
    if (*p != 'u') {
      *out = escapedByte(*p++);
      ++length;
      continue;
    }
    if (end - p < 5 || std::any_of(p + 1, p + 5, isQuoteOrBackslash)) return nullptr;
    length += static_cast<size_t>(encodeCodePoint(codePointOfHex(p + 1), out) - out);
    p += 5;
  }
}
