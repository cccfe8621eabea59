/*
 * Turns ini bytes into pairs with a state machine: parseState tells which part of a line is being
 * read, and the public texts collect its bytes between calls. A line feed ends a comment or a
 * value, but inside a section name or key it is collected like other bytes.
 */
#include "IniParser.h"

namespace {

enum State : int32_t { LINE_START = 0, SKIP_LINE = 1, SECTION_NAME = 2, KEY = 3, AFTER_EQUALS = 4, VALUE = 5 };

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

IniParser::IniParser() : parseState(LINE_START) {}

bool IniParser::doStep(char c) {
  switch (parseState) {
    case LINE_START:
      return stepLineStart(c);
    case SKIP_LINE:
      if (c == '\n') parseState = LINE_START;
      return false;
    case SECTION_NAME:
      return stepSectionName(c);
    case KEY:
      return stepKey(c);
    case AFTER_EQUALS:
      return stepAfterEquals(c);
    case VALUE:
      return stepValue(c);
    default:
      parseState = LINE_START;
      return false;
  }
}

bool IniParser::stepLineStart(char c) {
  // The last pair is cleared only at the next byte, so the owner can read it after doStep returned
  // true; sectionText stays, as it applies to the pairs that follow.
  keyText.clear();
  valueText.clear();
  if (c == ';' || c == '#') {
    parseState = SKIP_LINE;
  } else if (c == '[') {
    sectionText.clear();
    parseState = SECTION_NAME;
  } else if (!isBlankOrTab(c) && c != '\n' && c != '\r') {
    keyText += c;
    parseState = KEY;
  }
  return false;
}

bool IniParser::stepSectionName(char c) {
  // The rest of a header line after ']' is ignored.
  if (c == ']')
    parseState = SKIP_LINE;
  else
    sectionText += c;
  return false;
}

bool IniParser::stepKey(char c) {
  if (c != '=') {
    keyText += c;
    return false;
  }
  const size_t end = keyText.find_last_not_of(" \t");
  keyText.erase(end == std::string::npos ? 0 : end + 1);
  parseState = AFTER_EQUALS;
  return false;
}

bool IniParser::stepAfterEquals(char c) {
  if (isBlankOrTab(c) || c == '\r') return false;
  if (c == '\n') {
    parseState = LINE_START;
    return true;
  }
  valueText += c;
  parseState = VALUE;
  return false;
}

bool IniParser::stepValue(char c) {
  if (c == '\n') {
    parseState = LINE_START;
    return true;
  }
  // Dropping carriage returns makes CRLF text read like LF text; one that belongs to the value is
  // written as an escape. Blanks at the value's end are kept.
  if (c != '\r') valueText += c;
  return false;
}
