#include "iniEscape.h"

#include <cstring>

namespace {

// Byte i of plainBytes is written as a backslash followed by byte i of escapeCodes.
const char plainBytes[] = "\t\n\r #;\\=[]";
const char escapeCodes[] = "tnr #;\\201";
constexpr size_t codeCount = sizeof(plainBytes) - 1;

// Index of c in the table, or codeCount when it is not there (the zero byte included).
size_t indexIn(const char* table, char c) {
  for (size_t i = 0; i < codeCount; ++i)
    if (table[i] == c) return i;
  return codeCount;
}

}  // namespace

std::string escapeIniStrings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const size_t i = indexIn(plainBytes, c);
    if (i == codeCount) {
      out += c;
      continue;
    }
    out += '\\';
    out += escapeCodes[i];
  }
  return out;
}

std::string unescapeIniStrings(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '\\') {
      out += text[pos];
      continue;
    }
    if (pos + 1 == text.size()) return text;
    const size_t i = indexIn(escapeCodes, text[++pos]);
    if (i == codeCount) return text;
    out += plainBytes[i];
  }
  return out;
}
