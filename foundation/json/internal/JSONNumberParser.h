#ifndef VANTREL_JSONNUMBERPARSER_H
#define VANTREL_JSONNUMBERPARSER_H

#include <string>
#include <string_view>

class IRPCValue;

// A JSON number, fed one character at a time with its successor: it ends when the successor
// cannot continue it, so the caller must pass the real successor (NUL at the end of the text).
// Leading zeros, a lone sign and a lone point are accepted, as peers send them.
class JSONNumberParser {
 public:
  // Before the first character, which is "-", "." or a digit.
  void begin();
  // IJSONParser's codes: MORE while the successor can continue the number, COMPLETE once it
  // cannot, FAILED when c does not fit where it stands.
  int parse(char c, char next);
  // The characters from text on, each with its successor (last for the one before end), until
  // the number completes or fails, or up to end; returns where it stopped, and the code of the
  // last character taken in code.
  const char* parse(const char* text, const char* end, char last, int& code);
  // The number whose first character is at p, read straight from the text when its successor lies
  // before end too, with p moved past it. Null, p unmoved, when it reaches end or breaks the
  // grammar: the steps above then read it.
  IRPCValue* readWhole(const char*& p, const char* end);
  // The completed number: a double node once it has a point or an exponent, else an integer node.
  IRPCValue* makeValue() const;
  // Gives back a buffer that an unusually long number has grown.
  void trim();

 private:
  enum State { START, INTEGER_DIGITS, FRACTION_DIGITS, AFTER_EXPONENT_LETTER, EXPONENT_DIGITS, REJECTED };

  State nextState(char c) const;
  IRPCValue* makeValue(std::string_view text) const;
  bool inDigits() const { return state == INTEGER_DIGITS || state == FRACTION_DIGITS || state == EXPONENT_DIGITS; }

  State state = START;
  bool floating = false;
  std::string collected;
};

#endif
