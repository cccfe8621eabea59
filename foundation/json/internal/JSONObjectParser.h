#ifndef VANTREL_JSONOBJECTPARSER_H
#define VANTREL_JSONOBJECTPARSER_H

#include "JSONParserWithResult.h"
#include "JSONStringParser.h"

class JSONParser;

// A JSON object. The object under construction is the result from the opening brace on, and
// receives each member as soon as its value is complete.
class JSONObjectParser : public JSONParserWithResult {
 public:
  // depth: how many arrays and objects enclose this one.
  explicit JSONObjectParser(int depth);
  ~JSONObjectParser() override;

  void reset() override;
  int parse(char c, char next) override;

 private:
  enum State { BEFORE_BRACE, AFTER_OPEN, DONE, BROKEN, IN_NAME, BEFORE_COLON, IN_VALUE, AFTER_VALUE, AFTER_COMMA };

  int open();
  int startName(char c, char next);
  int feedName(char c, char next);
  int startValue();
  int feedValue(char c, char next);
  int close();
  int fail();

  int state = BEFORE_BRACE;
  JSONParser* valueParser = nullptr;
  JSONStringParser nameParser;
  int depth;
};

#endif
