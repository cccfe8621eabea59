#ifndef VANTREL_JSONPARSER_H
#define VANTREL_JSONPARSER_H

#include "IJSONParser.h"

#include <string>
#include <vector>

// Turns JSON text into a value tree, one character at a time, keeping its state between calls:
// after every character the caller learns whether the text is complete, needs more or is broken.
// One text is parsed between two calls of reset. Never throws and never prints.
class JSONParser : public IJSONParser {
 public:
  // Arrays and objects nested deeper than this fail: a hostile peer must not exhaust the stack,
  // since every level adds a nested parser and a level of calls per character.
  static const int maxDepth = 256;

  // depth: how many arrays and objects enclose the value; only nested parsers pass it.
  explicit JSONParser(int depth = 0);
  JSONParser(const JSONParser&) = delete;
  JSONParser& operator=(const JSONParser&) = delete;
  ~JSONParser() override;

  void reset() override;
  int parse(char c, char next) override;
  IRPCValue* stealResult() override;
  IRPCValue* getResult() override;

  // Feeds the whole text up to its first NUL, each character with its successor; returns the
  // code of the last character, 1 for an empty text. Neither resets first nor stops at an error.
  int parse(const std::string& text);
  int parse(const char* text);

 private:
  enum State { IDLE = -1, FAILED_STATE = -2, COMPLETE_STATE = -3 };

  IJSONParser* resultHolder();
  int passOn(char c, char next);

  std::vector<IJSONParser*> parsers;
  int state = IDLE;
};

#endif
