/*
 * Cuts a character stream into a name and values with a three-state machine. Characters gather in
 * pendingValues, and endLine copies them to the members the getters read, so a caller sees the
 * previous line until the next one is complete.
 */
#include "LevilOutputParser.h"

namespace {

enum State { WAIT_DOLLAR = 0, NAME = 1, VALUES = 2 };

}  // namespace

LevilOutputParser::LevilOutputParser() : pendingValues(INITIAL_SLOTS), values(INITIAL_SLOTS) {}

bool LevilOutputParser::parse(char c) {
  switch (state) {
    case WAIT_DOLLAR:
      if (c != '$') return false;
      nameBuffer.str("");
      nameBuffer << '$';
      state = NAME;
      return false;
    case NAME:
      // Only a comma ends the name; a line feed before it becomes part of the name.
      if (c != ',') {
        if (static_cast<size_t>(nameBuffer.tellp()) < MAX_TEXT) nameBuffer << c;
        return false;
      }
      valueIndex = 0;
      pendingValues[0].clear();
      state = VALUES;
      return false;
    default:
      if (c == '\n') return endLine();
      if (c != ',' || valueIndex + 1 >= MAX_SLOTS) {
        appendToValue(c);
        return false;
      }
      ++valueIndex;
      if (valueIndex >= pendingValues.size()) pendingValues.emplace_back();
      pendingValues[valueIndex].clear();
      return false;
  }
}

bool LevilOutputParser::endLine() {
  state = WAIT_DOLLAR;
  // A line with nothing after its first comma still counts one value, an empty one.
  valueCount = static_cast<int>(valueIndex) + 1;
  if (values.size() < pendingValues.size()) values.assign(pendingValues.size(), std::string());
  // Neither vector shrinks and pendingValues grows first, so the index fits both.
  for (size_t i = 0; i < values.size(); ++i) values[i] = pendingValues[i];
  name = nameBuffer.str();
  return true;
}

void LevilOutputParser::appendToValue(char c) {
  std::string& value = pendingValues[valueIndex];
  if (value.size() < MAX_TEXT) value += c;
}

std::string LevilOutputParser::getValue(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= values.size()) return std::string();
  return values[static_cast<size_t>(index)];
}
