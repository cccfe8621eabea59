#include "JSONStreamFramer.h"
#include "diagnostics.h"

#include "IRPCValue.h"
#include "findAnyOf.h"

#include <utility>

namespace {

// The first byte from p on that matters to the structure, or end: sixteen bytes at a time.
const char* skipPlainBytes(const char* p, const char* end, bool inString) {
  return inString ? findAnyOf<'"', '\\'>(p, end) : findAnyOf<'"', '{', '}', '[', ']'>(p, end);
}

}  // namespace

JSONStreamFramer::JSONStreamFramer(ValueHandler handler, size_t maxBytes)
    : onValue(std::move(handler)), maxValueBytes(maxBytes) {}

void JSONStreamFramer::reset() {
  parser.reset();
  opener = nullptr;
  mode = OUTSIDE;
  openers.clear();
}

void JSONStreamFramer::feed(const char* data, size_t size) {
  const char* end = data + size;
  for (const char* p = data; p < end;) p = mode == OUTSIDE ? findStart(p, end) : readValue(p, end);
  opener = nullptr;
}

const char* JSONStreamFramer::findStart(const char* p, const char* end) {
  for (; p < end; ++p) {
    if (*p != '{' && *p != '[') continue;
    if (const char* after = readWhole(p, end)) return after;
    openers.assign(1, *p);
    mode = IN_VALUE;
    opener = p;
    pending = *p;
    valueBytes = 1;
    parsing = true;
    return p + 1;
  }
  return end;
}

// A value that lies whole in the data is read at once, without a scan of its structure first: when
// the parser reads it in one piece it ends where its brackets do.
const char* JSONStreamFramer::readWhole(const char* p, const char* end) {
  const char* after = parser.parseWhole(p, end);
  if (!after) return nullptr;
  if (static_cast<size_t>(after - p) > maxValueBytes) {
    parser.reset();
    return nullptr;
  }
  deliver();
  return after;
}

// Takes the value's bytes from p on, up to its end or the end of the data, and hands them to
// the parser. The parser's verdict on bytes before the last is not needed: a rejected value is
// still read to its end and reported there.
const char* JSONStreamFramer::readValue(const char* p, const char* end) {
  Scan scan = GOES_ON;
  const char* stop = scanStructure(p, end, scan);
  if (scan == BROKEN) {
    drop();
    return stop + 1;
  }
  const size_t length = static_cast<size_t>(stop - p);
  if (parsing && (valueBytes += length) > maxValueBytes) {
    parsing = false;
    parser.reset();
  }
  if (scan == CLOSED) {
    finish(p, length);
  } else {
    passOn(p, length - 1, p[length - 1]);
    pending = p[length - 1];
  }
  return stop;
}

// Follows strings and brackets from p on. Stops after the byte that closes the value, at a byte
// that breaks it, or at end.
const char* JSONStreamFramer::scanStructure(const char* p, const char* end, Scan& scan) {
  for (; p < end; ++p) {
    if (mode == AFTER_BACKSLASH) {
      mode = IN_STRING;
      continue;
    }
    const bool inString = mode == IN_STRING;
    p = skipPlainBytes(p, end, inString);
    if (p == end) break;
    const char c = *p;
    if (inString) {
      mode = c == '"' ? IN_VALUE : AFTER_BACKSLASH;
    } else if (c == '"') {
      mode = IN_STRING;
    } else if (c == '{' || c == '[') {
      if (openers.size() >= static_cast<size_t>(JSONParser::maxDepth)) break;
      openers.push_back(c);
    } else {
      if (openers.back() != (c == '}' ? '{' : '[')) break;
      openers.pop_back();
      if (!openers.empty()) continue;
      scan = CLOSED;
      return p + 1;
    }
  }
  if (p < end) scan = BROKEN;
  return p;
}

// The pending byte first, with the first new byte as its successor, then the new bytes.
void JSONStreamFramer::passOn(const char* p, size_t length, char next) {
  opener = nullptr;
  if (!parsing) return;
  parser.parse(&pending, 1, p[0]);
  parser.parse(p, length, next);
}

// A value that lies whole in the data goes to the parser in one piece, which it reads fastest.
int JSONStreamFramer::parseToEnd(const char* p, size_t length) {
  if (opener) return parser.parse(opener, length + 1);
  parser.parse(&pending, 1, p[0]);
  return parser.parse(p, length);
}

void JSONStreamFramer::finish(const char* p, size_t length) {
  if (!parsing) return drop();
  if (parseToEnd(p, length) != IJSONParser::COMPLETE) return drop();
  deliver();
}

void JSONStreamFramer::deliver() {
  IRPCValue* value = parser.stealResult();
  reset();
  onValue(value);
}

void JSONStreamFramer::drop() {
  diag("Error while parsing JSON.\n");
  reset();
}
