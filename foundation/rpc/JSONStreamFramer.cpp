#include "JSONStreamFramer.h"
#include "diagnostics.h"

#include "IRPCValue.h"

#include <utility>

JSONStreamFramer::JSONStreamFramer(ValueHandler handler, size_t maxBytes)
    : onValue(std::move(handler)), maxValueBytes(maxBytes) {}

void JSONStreamFramer::reset() {
  parser.reset();
  mode = OUTSIDE;
  openers.clear();
}

void JSONStreamFramer::feed(const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) feedByte(data[i]);
}

void JSONStreamFramer::feedByte(char c) {
  switch (mode) {
    case OUTSIDE:
      if (c == '{' || c == '[') start(c);
      return;
    case IN_VALUE:
      passPending(c);
      readStructure(c);
      return;
    case IN_STRING:
      passPending(c);
      if (c == '"') mode = IN_VALUE;
      if (c == '\\') mode = AFTER_BACKSLASH;
      pending = c;
      return;
    case AFTER_BACKSLASH:
      passPending(c);
      mode = IN_STRING;
      pending = c;
      return;
  }
}

void JSONStreamFramer::start(char c) {
  openers.assign(1, c);
  mode = IN_VALUE;
  pending = c;
  valueBytes = 1;
  parsing = true;
}

// The pending byte is parsed once its successor is known. The parser's verdict on bytes before
// the last is not needed: a rejected value is still read to its end and reported there.
void JSONStreamFramer::passPending(char next) {
  if (parsing && ++valueBytes > maxValueBytes) {
    parsing = false;
    parser.reset();
  }
  if (parsing) parser.parse(pending, next);
}

void JSONStreamFramer::readStructure(char c) {
  if (c == '"') {
    mode = IN_STRING;
  } else if (c == '{' || c == '[') {
    if (openers.size() >= static_cast<size_t>(JSONParser::maxDepth)) return drop();
    openers.push_back(c);
  } else if (c == '}' || c == ']') {
    if (openers.back() != (c == '}' ? '{' : '[')) return drop();
    openers.pop_back();
    if (openers.empty()) return finish(c);
  }
  pending = c;
}

void JSONStreamFramer::finish(char last) {
  const int code = parsing ? parser.parse(last, 0) : IJSONParser::FAILED;
  if (code == IJSONParser::COMPLETE) {
    IRPCValue* value = parser.stealResult();
    reset();
    onValue(value);
    return;
  }
  drop();
}

void JSONStreamFramer::drop() {
  diag("Error while parsing JSON.\n");
  reset();
}
