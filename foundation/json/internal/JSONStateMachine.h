#ifndef VANTREL_JSONSTATEMACHINE_H
#define VANTREL_JSONSTATEMACHINE_H

#include "JSONDocumentReader.h"
#include "JSONNumberParser.h"
#include "JSONSpecialTokenParser.h"
#include "JSONStringParser.h"
#include "JSONValueStack.h"

#include <cstddef>

class IRPCValue;
class ObjectValue;

// What JSONParser does, with the same result codes: one position in the grammar, the open
// arrays and objects on a stack, and one reusable reader for each kind of scalar. Every
// character is handled in constant time whatever the nesting, and once the buffers have grown
// nothing is allocated but the values themselves.
class JSONStateMachine {
 public:
  JSONStateMachine() = default;
  JSONStateMachine(const JSONStateMachine&) = delete;
  JSONStateMachine& operator=(const JSONStateMachine&) = delete;
  ~JSONStateMachine();

  void reset();
  int parse(char c, char next);
  // The characters of text, each with its successor; next follows the last one.
  int parse(const char* text, size_t length, char next);
  // See JSONParser::parseWhole.
  const char* parseWhole(const char* text, const char* end);
  IRPCValue* getResult() const;
  IRPCValue* stealResult();

 private:
  enum Position {
    IDLE,           // before the text's value
    ENDED,          // after it: only whitespace may follow
    BROKEN,         // until reset
    STRING,         // inside a string value
    NAME,           // inside a member name
    NUMBER,
    TOKEN,          // true, false or null
    FIRST_ELEMENT,  // after "[": an element or "]"
    NEXT_ELEMENT,   // after ",": an element
    AFTER_ELEMENT,  // "," or "]"
    FIRST_MEMBER,   // after "{": a name or "}"
    NEXT_MEMBER,    // after ",": a name
    BEFORE_COLON,
    MEMBER_VALUE,   // after ":"
    AFTER_MEMBER    // "," or "}"
  };

  int idle(char c, char next);
  int afterValue(char c);
  int expectValue(char c, char next);
  int beginValue(char c, char next);
  int firstMember(char c);
  int nextMember(char c);
  int beforeColon(char c);
  int afterElement(char c);
  int afterMember(char c);
  int beginName();
  int stringDone();
  int numberStep(char c, char next);
  int tokenStep(char c);
  int valueDone(IRPCValue* value);
  int closeContainer();
  int fail();
  const char* readString(const char* p, const char* end, int& code);
  const char* readNumber(const char* p, const char* end, char last, int& code);
  bool readDocument(const char*& p, const char* end, int& code);

  Position position = IDLE;
  IRPCValue* result = nullptr;
  JSONValueStack stack;
  JSONStringParser string;
  JSONNumberParser number;
  JSONSpecialTokenParser token;
  JSONDocumentReader document{string, number};
};

#endif
