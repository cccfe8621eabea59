#ifndef VANTREL_JSONSTRINGPARSER_H
#define VANTREL_JSONSTRINGPARSER_H

#include "JSONParserWithResult.h"

#include <cstdint>
#include <string>

// A quoted JSON string with its escapes; the bytes in between are kept as they are.
class JSONStringParser : public JSONParserWithResult {
 public:
  void reset() override;
  int parse(char c, char next) override;

 private:
  enum State { BEFORE_QUOTE, INSIDE, AFTER_BACKSLASH, DONE, BROKEN, HEX_1, HEX_2, HEX_3, HEX_4 };

  int fail();
  void readEscape(char c);
  void readHexDigit(char c);
  void appendCodePoint(uint32_t codePoint);

  int state = BEFORE_QUOTE;
  std::string text;
  signed char hexDigits[4] = {0, 0, 0, 0};
};

#endif
