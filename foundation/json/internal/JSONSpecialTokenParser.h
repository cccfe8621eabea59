#ifndef VANTREL_JSONSPECIALTOKENPARSER_H
#define VANTREL_JSONSPECIALTOKENPARSER_H

class IRPCValue;

// One of the literal tokens true, false and null, told apart by its first character.
class JSONSpecialTokenParser {
 public:
  // Before the first character, which is t, f or n.
  void begin(char first);
  // IJSONParser's codes: MORE while the token is unfinished, COMPLETE at its last character,
  // FAILED at a character that differs from it.
  int parse(char c);
  IRPCValue* makeValue() const;

 private:
  const char* token = "";
  int matched = 0;
};

#endif
