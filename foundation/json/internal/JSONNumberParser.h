#ifndef VANTREL_JSONNUMBERPARSER_H
#define VANTREL_JSONNUMBERPARSER_H

#include "JSONParserWithResult.h"

#include <string>

// A JSON number. It ends when the following character cannot continue it, so the caller must
// pass the real successor (NUL at the end of the text).
class JSONNumberParser : public JSONParserWithResult {
 public:
  void reset() override;
  int parse(char c, char next) override;

 private:
  enum State { START, BROKEN, INTEGER_DIGITS, FRACTION_DIGITS, AFTER_EXPONENT_LETTER, EXPONENT_DIGITS };

  int nextState(char c) const;
  int fail();
  void complete();

  int state = START;
  bool floating = false;
  std::string text;
};

#endif
