#include "CSVParser.h"

#include <algorithm>

CSVParser::CSVParser(char sep, int minimumFields) : minimumFields(minimumFields), separator(sep) {}

CSVParser::~CSVParser() = default;

const std::vector<std::string>& CSVParser::getCurrentCSVLine() const { return currentLine; }

void CSVParser::clear() {
  state = HEADER_OUTSIDE_QUOTES;
  columnCount = 0;
  columnIndex = 0;
  // A half-read field of the previous input must not leak into the next one's first field.
  fieldText.clear();
  lineStarted = false;
  droppingText = false;
  reachedCount = 0;
}

bool CSVParser::parse(char c) {
  if (state <= HEADER_AFTER_QUOTE) {
    parseHeader(c);
    return false;
  }
  return parseField(c);
}

bool CSVParser::finish() {
  if (state <= HEADER_AFTER_QUOTE || !lineStarted) return false;
  state = FIELD_OUTSIDE_QUOTES;
  return endLine();
}

void CSVParser::parseHeader(char c) {
  if (state == HEADER_INSIDE_QUOTES) {
    if (c == '"') state = HEADER_AFTER_QUOTE;
    return;
  }
  if (c == '\n') {
    endHeader();
  } else if (c == separator) {
    ++columnCount;
  } else if (c == '"') {
    state = HEADER_INSIDE_QUOTES;
  } else if (state == HEADER_AFTER_QUOTE) {
    state = HEADER_OUTSIDE_QUOTES;
  }
}

void CSVParser::endHeader() {
  // One entry more than the header has fields; readers rely on that spare entry.
  columnCount = std::max(columnCount + 1, minimumFields) + 1;
  currentLine.assign(columnCount, std::string());
  reachedCount = 0;
  columnIndex = 0;
  state = FIELD_OUTSIDE_QUOTES;
}

bool CSVParser::parseField(char c) {
  if (c != '\n' && !(c == '\r' && state == FIELD_OUTSIDE_QUOTES)) lineStarted = true;
  switch (state) {
    case FIELD_OUTSIDE_QUOTES:
      if (c == '\n') return endLine();
      if (c == separator && columnIndex < columnCount) {
        nextField();
      } else if (c == '"') {
        state = FIELD_INSIDE_QUOTES;
      } else if (c != '\r') {
        fieldText.push_back(c);
      }
      return false;
    case FIELD_INSIDE_QUOTES:
      if (c == '"') {
        state = AFTER_QUOTE;
      } else {
        fieldText.push_back(c);
      }
      return false;
    default:  // AFTER_QUOTE
      if (c == '"') {
        fieldText.push_back(c);
        state = FIELD_INSIDE_QUOTES;
        return false;
      }
      state = FIELD_OUTSIDE_QUOTES;
      if (c == '\n') return endLine();
      if (c == separator) {
        nextField();
      } else if (c != '\r') {
        fieldText.push_back(c);
      }
      return false;
  }
}

void CSVParser::storeField() {
  if (columnIndex < columnCount) {
    currentLine[columnIndex].swap(fieldText);
  } else if (fieldText.find_first_not_of(separator) != std::string::npos) {
    // Past the last entry the separators were collected too: only other text is lost.
    droppingText = true;
  }
  fieldText.clear();
}

void CSVParser::nextField() {
  storeField();
  ++columnIndex;
}

bool CSVParser::endLine() {
  storeField();
  // Entries this line did not reach must not keep the previous line's texts; only those the
  // previous line reached can hold any.
  const int reached = std::min(columnIndex + 1, columnCount);
  for (int i = reached; i < reachedCount; ++i) currentLine[i].clear();
  reachedCount = reached;
  textDropped = droppingText;
  droppingText = false;
  lastLineEmpty = !lineStarted;
  columnIndex = 0;
  lineStarted = false;
  return true;
}
