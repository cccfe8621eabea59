#ifndef VANTREL_JSONPARSER_H
#define VANTREL_JSONPARSER_H

#include "IJSONParser.h"

#include <cstddef>
#include <memory>
#include <string>

class JSONStateMachine;

// Turns JSON text into a value tree, one character at a time, keeping its state between calls:
// after every character the caller learns whether the text is complete, needs more or is broken.
// One text is parsed between two calls of reset. Never throws and never prints.
// Whitespace is NUL, TAB, LF, CR and space. Every character costs the same whatever the nesting,
// and after the first texts nothing is allocated but the values themselves.
class JSONParser : public IJSONParser {
 public:
  // Arrays and objects nested deeper than this fail, so that a hostile peer cannot make a tree
  // of unbounded depth, which would exhaust the stack of whoever walks or deletes it.
  static const int maxDepth = 256;

  JSONParser();
  JSONParser(const JSONParser&) = delete;
  JSONParser& operator=(const JSONParser&) = delete;
  ~JSONParser() override;

  void reset() override;
  int parse(char c, char next) override;
  IRPCValue* stealResult() override;
  IRPCValue* getResult() override;

  // Feeds length bytes, NUL bytes included, each with its successor; next is the successor of
  // the last one (the first byte of the next piece when the text goes on, else NUL). Returns the
  // code of the last byte, 1 for no bytes. Neither resets first nor stops at an error. Faster
  // than byte by byte: runs of plain characters are taken in bulk.
  int parse(const char* text, size_t length, char next = '\0');
  // The same for the text up to its first NUL.
  int parse(const std::string& text);
  int parse(const char* text);
  // Before any byte of a text: reads the array or object whose opening bracket is at text when it
  // lies whole before end and is read in one piece, and returns where it ended, the result
  // complete as after the last byte through parse. Null, nothing read, otherwise: the bytes then
  // go through parse. Null too for a string whose \u escape takes a quote or backslash as a digit,
  // so that a value read here ends where its brackets do for a scan of quotes and backslashes.
  const char* parseWhole(const char* text, const char* end);

 private:
  std::unique_ptr<JSONStateMachine> machine;
};

#endif
