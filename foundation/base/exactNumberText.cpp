#include "exactNumberText.h"

#include <charconv>

std::string exactNumberText(double value) {
  // The largest doubles have 309 digits before the point; the smallest about 750 after it.
  char text[800];
  const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
  return std::string(text, end.ptr);
}
