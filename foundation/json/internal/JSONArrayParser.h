#ifndef VANTREL_JSONARRAYPARSER_H
#define VANTREL_JSONARRAYPARSER_H

#include "JSONParserWithResult.h"

#include <list>

class JSONParser;

// A JSON array; its elements are read by a nested JSONParser one level deeper.
class JSONArrayParser : public JSONParserWithResult {
 public:
  // depth: how many arrays and objects enclose this one.
  explicit JSONArrayParser(int depth);
  ~JSONArrayParser() override;

  void reset() override;
  int parse(char c, char next) override;

 private:
  enum State { BEFORE_BRACKET, IN_ELEMENT, AFTER_ELEMENT, DONE, BROKEN, FIRST_OR_CLOSE, AFTER_COMMA };

  int open();
  int feedElement(char c, char next);
  int close();
  int fail();
  void deleteElements();

  int state = BEFORE_BRACKET;
  JSONParser* elementParser = nullptr;
  std::list<IRPCValue*> elements;
  int depth;
};

#endif
