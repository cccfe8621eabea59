#include "JSONParser.h"

#include "IRPCValue.h"
#include "JSONArrayParser.h"
#include "JSONNumberParser.h"
#include "JSONObjectParser.h"
#include "JSONSpecialTokenParser.h"
#include "JSONStringParser.h"

namespace {

// Index of the sub-parser that a value starting with c needs, or -1.
int parserIndexFor(char c) {
  switch (c) {
    case '"': return 0;
    case 't': return 1;
    case 'f': return 2;
    case 'n': return 3;
    case '[': return 5;
    case '{': return 6;
    default: return c == '-' || c == '.' || isJSONDigit(c) ? 4 : -1;
  }
}

}  // namespace

JSONParser::JSONParser(int depth)
    : parsers{new JSONStringParser(),
              new JSONSpecialTokenParser("true", [] { return new BoolValue(true); }),
              new JSONSpecialTokenParser("false", [] { return new BoolValue(false); }),
              new JSONSpecialTokenParser("null", [] { return new NULLValue(); }),
              new JSONNumberParser(),
              new JSONArrayParser(depth),
              new JSONObjectParser(depth)} {}

JSONParser::~JSONParser() {
  for (IJSONParser* p : parsers) delete p;
}

void JSONParser::reset() {
  state = IDLE;
  for (IJSONParser* p : parsers) p->reset();
}

int JSONParser::passOn(char c, char next) {
  const int code = parsers[state]->parse(c, next);
  if (code == COMPLETE) state = COMPLETE_STATE;
  return code;
}

int JSONParser::parse(char c, char next) {
  switch (state) {
    case IDLE: {
      if (isJSONWhitespace(c)) return MORE;
      const int index = parserIndexFor(c);
      // A character that cannot begin a value is rejected, but a later one still may begin one.
      if (index < 0) return FAILED;
      state = index;
      return passOn(c, next);
    }
    case COMPLETE_STATE:
      if (isJSONWhitespace(c)) return COMPLETE;
      state = FAILED_STATE;
      return FAILED;
    case FAILED_STATE:
      return FAILED;
    default:
      return passOn(c, next);
  }
}

int JSONParser::parse(const char* text) {
  if (!text || !*text) return MORE;
  int code = MORE;
  for (; *text; ++text) code = parse(text[0], text[1]);
  return code;
}

int JSONParser::parse(const std::string& text) { return parse(text.c_str()); }

IJSONParser* JSONParser::resultHolder() {
  for (IJSONParser* p : parsers)
    if (p->getResult()) return p;
  return nullptr;
}

IRPCValue* JSONParser::getResult() {
  IJSONParser* holder = resultHolder();
  return holder ? holder->getResult() : nullptr;
}

IRPCValue* JSONParser::stealResult() {
  IJSONParser* holder = resultHolder();
  return holder ? holder->stealResult() : nullptr;
}
