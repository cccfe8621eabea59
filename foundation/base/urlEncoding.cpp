/*
 * Percent-encodes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "urlEncoding.h"

#include <cctype>

std::string urlEncoded(const std::string& text) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // isalnum is undefined for negative values other than EOF.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out;
}
