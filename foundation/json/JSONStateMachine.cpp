/*
 * Reads one JSON text into a value tree, with a position and a stack of open containers in place
 * of recursion, so a piece of text may end anywhere. Single characters go to the handler of the
 * position, and strings, numbers and tokens to readers of their own. Finished values meet in
 * valueDone, which puts them into the innermost open container or, when none is open, makes them
 * the result. The parse for a whole piece takes runs inside strings and numbers at once, and
 * complete outermost containers through document.
 */
#include "JSONStateMachine.h"

#include "IJSONParser.h"
#include "IRPCValue.h"

#include <utility>

namespace {

const int COMPLETE = IJSONParser::COMPLETE;
const int MORE = IJSONParser::MORE;
const int FAILED = IJSONParser::FAILED;

bool beginsValue(char c) {
  switch (c) {
    case '"': case 't': case 'f': case 'n': case '[': case '{': case '-': case '.':
      return true;
    default:
      return isJSONDigit(c);
  }
}

}  // namespace

JSONStateMachine::~JSONStateMachine() { delete result; }

void JSONStateMachine::reset() {
  delete result;
  result = nullptr;
  stack.clear();
  string.trim();
  number.trim();
  document.trim();
  position = IDLE;
}

// Before the text is complete this may be the partly read root object. The stack still owns it, so
// a later failure deletes it under the caller.
IRPCValue* JSONStateMachine::getResult() const { return result ? result : stack.rootObject(); }

IRPCValue* JSONStateMachine::stealResult() {
  // The position stays ENDED, so whitespace after a stolen value still returns COMPLETE.
  if (result) return std::exchange(result, nullptr);
  // A partly read object: without it the text cannot go on.
  ObjectValue* partial = stack.takeRootObject();
  if (partial) position = BROKEN;
  return partial;
}

int JSONStateMachine::parse(const char* text, size_t length, char next) {
  const char* end = text + length;
  int code = MORE;
  for (const char* p = text; p < end;) {
    // Nothing but reset leaves BROKEN, so the remaining bytes need not be looked at. A character
    // rejected at IDLE does not break the text: for x1 the loop goes on after the x and returns
    // COMPLETE for the 1.
    if (position == BROKEN) return FAILED;
    if (position == STRING || position == NAME) {
      p = readString(p, end, code);
      continue;
    }
    if (position == NUMBER) {
      p = readNumber(p, end, next, code);
      continue;
    }
    // Tried only at IDLE, where nothing is open and the container becomes the result itself. When
    // it cannot be read whole, p has not moved and the same bracket goes through the single step
    // below.
    if (position == IDLE && readDocument(p, end, code)) continue;
    const char c = *p++;
    // The last byte's successor comes from the caller, which decides whether a number goes on: 12
    // followed by 3 needs more, followed by NUL it is complete.
    code = parse(c, p < end ? *p : next);
  }
  return code;
}

const char* JSONStateMachine::readString(const char* p, const char* end, int& code) {
  p = string.parse(p, end);
  // The position still tells a value from a name here; stringDone relies on it and then changes
  // it.
  code = string.done() ? stringDone() : MORE;
  return p;
}

const char* JSONStateMachine::readNumber(const char* p, const char* end, char last, int& code) {
  p = number.parse(p, end, last, code);
  if (code == COMPLETE) {
    code = valueDone(number.makeValue());
  } else if (code == FAILED) {
    code = fail();
  }
  return p;
}

const char* JSONStateMachine::parseWhole(const char* text, const char* end) {
  int code = MORE;
  // The empty text is ruled out before readDocument looks at the first byte. The code can be
  // dropped: at IDLE the stack is empty, so valueDone gives COMPLETE.
  if (position != IDLE || text == end || !readDocument(text, end, code)) return nullptr;
  return text;
}

// A container that lies whole in the text is read at once; otherwise the steps below read it.
bool JSONStateMachine::readDocument(const char*& p, const char* end, int& code) {
  if (*p != '[' && *p != '{') return false;
  IRPCValue* whole = document.read(p, end);
  if (!whole) return false;
  code = valueDone(whole);
  return true;
}

int JSONStateMachine::parse(char c, char next) {
  switch (position) {
    case IDLE: return idle(c, next);
    case ENDED: return afterValue(c);
    case BROKEN: return FAILED;
    case STRING:
    case NAME: return string.parse(c) ? stringDone() : MORE;
    case NUMBER: return numberStep(c, next);
    case TOKEN: return tokenStep(c);
    // A closing bracket is accepted here but not at NEXT_ELEMENT, where it cannot begin a value:
    // [] is an array, [1,] fails.
    case FIRST_ELEMENT: return c == ']' ? closeContainer() : expectValue(c, next);
    case NEXT_ELEMENT:
    case MEMBER_VALUE: return expectValue(c, next);
    case AFTER_ELEMENT: return afterElement(c);
    case FIRST_MEMBER: return firstMember(c);
    case NEXT_MEMBER: return nextMember(c);
    case BEFORE_COLON: return beforeColon(c);
    case AFTER_MEMBER: return afterMember(c);
  }
  return FAILED;
}

// A character that cannot begin the value is rejected, but a later one still may begin it.
int JSONStateMachine::idle(char c, char next) {
  if (isJSONWhitespace(c)) return MORE;
  return beginsValue(c) ? beginValue(c, next) : FAILED;
}

// The value is complete; anything but whitespace after it breaks the text, though the value
// stays until reset or stolen.
int JSONStateMachine::afterValue(char c) {
  if (isJSONWhitespace(c)) return COMPLETE;
  position = BROKEN;
  return FAILED;
}

int JSONStateMachine::expectValue(char c, char next) {
  if (isJSONWhitespace(c)) return MORE;
  return beginsValue(c) ? beginValue(c, next) : fail();
}

int JSONStateMachine::beginValue(char c, char next) {
  switch (c) {
    case '"':
      // The quote is not passed on: the string reader starts with the character after it.
      string.begin();
      position = STRING;
      return MORE;
    case 't':
    case 'f':
    case 'n':
      token.begin(c);
      position = TOKEN;
      // begin only picks the literal, so the first letter is matched here like the others.
      return tokenStep(c);
    case '[':
      if (!stack.openArray()) return fail();
      position = FIRST_ELEMENT;
      return MORE;
    case '{':
      if (!stack.openObject()) return fail();
      position = FIRST_MEMBER;
      return MORE;
    // Only a digit, a minus sign or a point is left, as callers have asked beginsValue first. The
    // number may already end here, as the 7 in [7] does.
    default:
      number.begin();
      position = NUMBER;
      return numberStep(c, next);
  }
}

int JSONStateMachine::firstMember(char c) {
  if (c == '}') return closeContainer();
  // Whitespace leaves the position at FIRST_MEMBER, so { } still closes, while {"a":1,} fails at
  // NEXT_MEMBER.
  return nextMember(c);
}

int JSONStateMachine::nextMember(char c) {
  if (c == '"') return beginName();
  return isJSONWhitespace(c) ? MORE : fail();
}

int JSONStateMachine::beginName() {
  string.begin();
  position = NAME;
  return MORE;
}

int JSONStateMachine::beforeColon(char c) {
  if (c == ':') {
    position = MEMBER_VALUE;
    return MORE;
  }
  return isJSONWhitespace(c) ? MORE : fail();
}

int JSONStateMachine::afterElement(char c) {
  if (c == ']') return closeContainer();
  if (c == ',') {
    position = NEXT_ELEMENT;
    return MORE;
  }
  return isJSONWhitespace(c) ? MORE : fail();
}

int JSONStateMachine::afterMember(char c) {
  if (c == '}') return closeContainer();
  if (c == ',') {
    position = NEXT_MEMBER;
    return MORE;
  }
  return isJSONWhitespace(c) ? MORE : fail();
}

int JSONStateMachine::stringDone() {
  if (position == STRING) return valueDone(new StringValue(std::string(string.text())));
  // The name goes to the stack because the member's value may need the string reader again.
  stack.memberName().assign(string.text());
  position = BEFORE_COLON;
  return MORE;
}

int JSONStateMachine::numberStep(char c, char next) {
  const int code = number.parse(c, next);
  if (code == MORE) return MORE;
  return code == COMPLETE ? valueDone(number.makeValue()) : fail();
}

int JSONStateMachine::tokenStep(char c) {
  const int code = token.parse(c);
  if (code == MORE) return MORE;
  return code == COMPLETE ? valueDone(token.makeValue()) : fail();
}

// The container leaves the stack before valueDone looks at it. In [[1]] the first ] finds the
// outer array open and appends to it; the second finds nothing open and completes the text.
int JSONStateMachine::closeContainer() { return valueDone(stack.close()); }

int JSONStateMachine::valueDone(IRPCValue* value) {
  if (stack.empty()) {
    result = value;
    position = ENDED;
    return COMPLETE;
  }
  if (!stack.inObject()) {
    stack.append(value);
    position = AFTER_ELEMENT;
    return MORE;
  }
  // A name given twice is an error, found when the second value is complete.
  if (!stack.addMember(value)) return fail();
  position = AFTER_MEMBER;
  return MORE;
}

// A failure anywhere fails the whole text and deletes everything read of it.
int JSONStateMachine::fail() {
  stack.clear();
  position = BROKEN;
  return FAILED;
}
