/*
 * Reads one JSON array a character at a time, with the state deciding what parse accepts next. One
 * JSONParser, created at the first opening bracket and kept across resets, reads the elements in
 * turn. Finished elements wait in a list owned here until the closing bracket puts them into an
 * ArrayValue; a failure deletes them and holds until reset.
 */
#include "JSONArrayParser.h"

#include "IRPCValue.h"
#include "JSONParser.h"

JSONArrayParser::JSONArrayParser(int d) : depth(d) {}

JSONArrayParser::~JSONArrayParser() {
  deleteElements();
  delete elementParser;
}

void JSONArrayParser::reset() {
  JSONParserWithResult::reset();
  state = BEFORE_BRACKET;
  if (elementParser) elementParser->reset();
  deleteElements();
}

void JSONArrayParser::deleteElements() {
  for (IRPCValue* v : elements) delete v;
  elements.clear();
}

int JSONArrayParser::fail() {
  deleteResult();
  deleteElements();
  state = BROKEN;
  return FAILED;
}

int JSONArrayParser::open() {
  if (depth >= JSONParser::maxDepth) return fail();
  if (!elementParser) elementParser = new JSONParser(depth + 1);
  state = FIRST_OR_CLOSE;
  return MORE;
}

int JSONArrayParser::feedElement(char c, char next) {
  // A number ends by its successor: in [12] the 2 completes the element because ] follows, and the
  // ] itself then comes to AFTER_ELEMENT.
  const int code = elementParser->parse(c, next);
  if (code == FAILED) return fail();
  if (code == MORE) {
    state = IN_ELEMENT;
    return MORE;
  }
  elements.push_back(elementParser->stealResult());
  state = AFTER_ELEMENT;
  return MORE;
}

int JSONArrayParser::close() {
  ArrayValue* array = new ArrayValue();
  array->values.assign(elements.begin(), elements.end());
  // Cleared without deleting: the array holds these pointers now.
  elements.clear();
  setResult(array);
  state = DONE;
  return COMPLETE;
}

int JSONArrayParser::parse(char c, char next) {
  switch (state) {
    case BEFORE_BRACKET:
      if (c == '[') return open();
      return isJSONWhitespace(c) ? MORE : fail();
    case FIRST_OR_CLOSE:
      if (c == ']') return close();
      return isJSONWhitespace(c) ? MORE : feedElement(c, next);
    case AFTER_COMMA:
      if (c == ']') return fail();
      return isJSONWhitespace(c) ? MORE : feedElement(c, next);
    case IN_ELEMENT:
      return feedElement(c, next);
    case AFTER_ELEMENT:
      if (c == ']') return close();
      if (c == ',') {
        // Still at the end of the last value, the element parser would reject the first character
        // of the next one.
        elementParser->reset();
        state = AFTER_COMMA;
        return MORE;
      }
      return isJSONWhitespace(c) ? MORE : fail();
    case DONE:
      return isJSONWhitespace(c) ? COMPLETE : fail();
    default:
      return FAILED;
  }
}
