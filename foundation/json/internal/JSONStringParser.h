#ifndef VANTREL_JSONSTRINGPARSER_H
#define VANTREL_JSONSTRINGPARSER_H

#include <cstdint>
#include <string>
#include <string_view>

// The inside of a quoted JSON string, from after its opening quote to its closing quote: escapes
// are decoded, every other byte is kept as it is (no UTF-8 validation). Fed one character at a
// time or a run at once; the collected text is kept between strings, so its buffer is reused.
class JSONStringParser {
 public:
  // The opening quote has been read.
  void begin();
  // One character; true when it was the closing quote.
  bool parse(char c);
  // The characters from text on, up to and including the closing quote or up to end; returns
  // where it stopped.
  const char* parse(const char* text, const char* end);
  // The characters from text on when they hold the whole rest of the string: its escapes decoded
  // straight into a buffer of their own, which spares the steps above a call per character or
  // run. Returns where it stopped after the closing quote, the text in text(); null, that
  // buffer's text left undefined, when end comes first or an escape hides a special character.
  const char* readWhole(const char* text, const char* end);
  bool done() const { return state == DONE; }
  // Whether a \u escape took a quote or backslash as one of its digits: a reader that follows
  // only quotes and backslashes ends such a string elsewhere.
  bool escapeHidSpecial() const { return hidSpecial; }
  // The text of the completed string. It may point into the characters last given to parse, so
  // it is to be used before the caller's buffer goes.
  std::string_view text() const { return content; }
  // Gives back a buffer that an unusually long string has grown.
  void trim();

 private:
  enum State { INSIDE, AFTER_BACKSLASH, HEX_1, HEX_2, HEX_3, HEX_4, DONE };

  void readEscape(char c);
  void readHexDigit(char c);
  void takeHexDigit(int index, char c);
  uint32_t codePointOfDigits() const;
  // Room for size bytes in the buffer of readWhole.
  char* wholeRoom(size_t size);
  // The backslash at p; returns where it stopped.
  const char* readSpecial(const char* p, const char* end);
  // Ends the string at its closing quote.
  void close();
  void appendCodePoint(uint32_t codePoint);

  bool parseRun(const char* text, const char* end);

  int state = DONE;
  std::string collected;
  // Only ever grows, so that making room does not fill it each time.
  std::string whole;
  std::string_view content;
  char hexDigits[4] = {0, 0, 0, 0};
  bool hidSpecial = false;
};

#endif
