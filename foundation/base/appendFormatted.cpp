/*
 * Measures the formatted length first, then formats straight into the grown string.
 */
#include "appendFormatted.h"

#include <cstdarg>
#include <cstdio>

void appendFormatted(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed > 0) {
    const size_t start = text.size();
    // The extra byte takes the terminator vsnprintf writes; the second resize cuts it off again.
    text.resize(start + static_cast<size_t>(needed) + 1);
    std::vsnprintf(&text[start], static_cast<size_t>(needed) + 1, format, args);
    text.resize(start + static_cast<size_t>(needed));
  }
  va_end(args);
}
