#ifndef VANTREL_IJSONPARSER_H
#define VANTREL_IJSONPARSER_H

class IRPCValue;

// A parser fed one character at a time together with the character that follows it (NUL when
// the caller has none). Result codes of parse.
class IJSONParser {
 public:
  enum Result { COMPLETE = 0, MORE = 1, FAILED = 2 };

  virtual void reset() = 0;
  virtual int parse(char c, char next) = 0;
  // The completed value; the caller owns it. A second call returns null.
  virtual IRPCValue* stealResult() = 0;
  // The completed value, still owned by the parser.
  virtual IRPCValue* getResult() = 0;
  virtual ~IJSONParser() = default;
};

// The five whitespace bytes of the parsers: NUL, TAB, LF, CR and space.
inline bool isJSONWhitespace(char c) { return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

inline bool isJSONDigit(char c) { return c >= '0' && c <= '9'; }

#endif
