#ifndef VANTREL_CSVPARSER_H
#define VANTREL_CSVPARSER_H

#include <string>
#include <vector>

// Reads separated text one character at a time and reports every completed data line. The first
// line is a header: it fixes how many entries a line has and is not reported. Fields may be
// quoted; inside quotes separators and line ends are ordinary and a doubled quote is one quote.
// The work is linear in the text's length, however wide the header.
class CSVParser {
 public:
  // A header of fewer fields than minimumFields still gives lines that many fields (and the spare).
  explicit CSVParser(char separator, int minimumFields = 0);
  ~CSVParser();

  // True exactly when c completed a data line; its fields are then in getCurrentCSVLine().
  bool parse(char c);
  // Ends the input: a last line without a line feed is completed here. True when that happened.
  bool finish();
  // One entry per column, one more than the header has fields.
  const std::vector<std::string>& getCurrentCSVLine() const;
  // How many entries the last completed line reached; the entries after them are empty.
  int getReachedCount() const { return reachedCount; }
  // Whether the last completed line had text in fields beyond its last entry, which it dropped.
  bool droppedText() const { return textDropped; }
  // Whether the last completed line held nothing but carriage returns before its line end.
  bool lineWasEmpty() const { return lastLineEmpty; }
  // Whether the input so far ends inside a quoted field or header name.
  bool insideQuotes() const { return state == FIELD_INSIDE_QUOTES || state == HEADER_INSIDE_QUOTES; }
  // Expects a new header.
  void clear();

 private:
  enum State {
    HEADER_OUTSIDE_QUOTES,
    HEADER_INSIDE_QUOTES,
    HEADER_AFTER_QUOTE,
    FIELD_OUTSIDE_QUOTES,
    FIELD_INSIDE_QUOTES,
    AFTER_QUOTE
  };

  void parseHeader(char c);
  bool parseField(char c);
  void endHeader();
  void storeField();
  void nextField();
  bool endLine();

  int state = HEADER_OUTSIDE_QUOTES;
  int minimumFields;
  int columnCount = 0;
  int columnIndex = 0;
  std::string fieldText;
  std::vector<std::string> currentLine;
  char separator;
  // Something of a data line has been read since the last line end.
  bool lineStarted = false;
  // Of the last completed line: clearing only the entries it reached keeps every line's cost its own.
  int reachedCount = 0;
  bool textDropped = false;
  bool droppingText = false;
  bool lastLineEmpty = false;
};

#endif
