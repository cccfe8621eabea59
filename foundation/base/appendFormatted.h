#ifndef VANTREL_APPENDFORMATTED_H
#define VANTREL_APPENDFORMATTED_H

#include <string>

// Appends printf-style formatted text of any length to `text`, for text dumps built as strings.
void appendFormatted(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif
