#ifndef VANTREL_LEVILOUTPUTPARSER_H
#define VANTREL_LEVILOUTPUTPARSER_H

#include <sstream>
#include <string>
#include <vector>

// Splits the text lines of a Levil AHRS: "$", a name, then values each after a comma, ended by a
// line feed. Text before a "$" is ignored; a "$" inside a value is an ordinary character; a
// carriage return or checksum before the line feed stays in the last value. Value slots only grow
// (to the longest line seen), and slots beyond the last line's count keep older lines' texts.
class LevilOutputParser {
 public:
  static constexpr size_t INITIAL_SLOTS = 8;
  // A line with more values than this is cut to it (its last slot gathers the rest), so no line
  // lets the slots grow without end.
  static constexpr size_t MAX_SLOTS = 256;
  // Characters of a name or value beyond this are dropped, for a device that never ends a line.
  static constexpr size_t MAX_TEXT = 1024;

  LevilOutputParser();

  // True when the character ended a line.
  bool parse(char c);
  int getValueCount() const { return valueCount; }
  // The value's text; empty for an index outside the slots.
  std::string getValue(int index) const;
  // The last line's name, with its "$".
  std::string getName() const { return name; }

 private:
  bool endLine();
  void appendToValue(char c);

  std::ostringstream nameBuffer;
  std::string name;
  std::vector<std::string> pendingValues;
  std::vector<std::string> values;
  int valueCount = 0;
  int state = 0;
  size_t valueIndex = 0;
};

#endif
