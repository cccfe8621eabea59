#ifndef VANTREL_TEST_TEXTOCCURRENCES_H
#define VANTREL_TEST_TEXTOCCURRENCES_H

#include <cstddef>
#include <string>

// How often part stands in text, overlapping occurrences included.
inline size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

#endif
