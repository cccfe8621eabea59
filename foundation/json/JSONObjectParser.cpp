/*
 * Reads one JSON object a character at a time, with the state deciding what parse accepts next.
 * nameParser reads a member's name, valueParser its value, and feedValue joins the two when the
 * value is complete. The ObjectValue is the result from the opening brace on, so a partly read
 * object can already be seen; a failure deletes it and holds until reset.
 */
#include "JSONObjectParser.h"

#include "IRPCValue.h"
#include "JSONParser.h"

JSONObjectParser::JSONObjectParser(int d) : depth(d) {}

JSONObjectParser::~JSONObjectParser() { delete valueParser; }

void JSONObjectParser::reset() {
  JSONParserWithResult::reset();
  state = BEFORE_BRACE;
  nameParser.reset();
  delete valueParser;
  valueParser = nullptr;
}

int JSONObjectParser::fail() {
  deleteResult();
  state = BROKEN;
  return FAILED;
}

int JSONObjectParser::open() {
  // A depth of 255 still opens, 256 fails.
  if (depth >= JSONParser::maxDepth) return fail();
  setResult(new ObjectValue());
  state = AFTER_OPEN;
  return MORE;
}

int JSONObjectParser::close() {
  state = DONE;
  return COMPLETE;
}

int JSONObjectParser::startName(char c, char next) {
  nameParser.reset();
  // The opening quote is fed too, so nameParser sees the name as a whole JSON string.
  nameParser.parse(c, next);
  state = IN_NAME;
  return MORE;
}

int JSONObjectParser::feedName(char c, char next) {
  const int code = nameParser.parse(c, next);
  if (code == FAILED) return fail();
  if (code == COMPLETE) state = BEFORE_COLON;
  return MORE;
}

int JSONObjectParser::startValue() {
  if (!valueParser) valueParser = new JSONParser(depth + 1);
  valueParser->reset();
  state = IN_VALUE;
  return MORE;
}

int JSONObjectParser::feedValue(char c, char next) {
  const int code = valueParser->parse(c, next);
  if (code != COMPLETE) return code == FAILED ? fail() : MORE;
  // The name stays in nameParser while the value is read; only the next startName resets it.
  const std::string& name = static_cast<StringValue*>(nameParser.getResult())->value;
  auto& members = static_cast<ObjectValue*>(result)->values;
  // In {"a":1,"a":2} this fails at the 2. The second value has not been stolen, so it still
  // belongs to valueParser.
  if (members.count(name)) return fail();
  members[name] = valueParser->stealResult();
  state = AFTER_VALUE;
  return MORE;
}

int JSONObjectParser::parse(char c, char next) {
  switch (state) {
    case BEFORE_BRACE:
      if (c == '{') return open();
      return isJSONWhitespace(c) ? MORE : fail();
    case AFTER_OPEN:
      if (c == '}') return close();
      if (c == '"') return startName(c, next);
      return isJSONWhitespace(c) ? MORE : fail();
    case IN_NAME:
      return feedName(c, next);
    case BEFORE_COLON:
      if (c == ':') return startValue();
      return isJSONWhitespace(c) ? MORE : fail();
    case IN_VALUE:
      return feedValue(c, next);
    case AFTER_VALUE:
      if (c == '}') return close();
      if (c == ',') {
        state = AFTER_COMMA;
        return MORE;
      }
      return isJSONWhitespace(c) ? MORE : fail();
    case AFTER_COMMA:
      if (c == '"') return startName(c, next);
      return isJSONWhitespace(c) ? MORE : fail();
    case DONE:
      return isJSONWhitespace(c) ? COMPLETE : fail();
    default:
      return FAILED;
  }
}
