#include "amlEscape.h"

namespace {

const char* const cdataStart = "<![CDATA[";
const char* const cdataEnd = "]]>";

}  // namespace

std::string amlText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool inSection = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r') continue;
    // Inside a section the reader drops blanks after "]" and reads "]]" as its end, so every "]"
    // stands outside, where it is an ordinary character.
    if (c == ']') {
      if (inSection) out += cdataEnd;
      inSection = false;
      out += c;
      continue;
    }
    if (!inSection) out += cdataStart;
    inSection = true;
    out += c;
  }
  if (inSection) out += cdataEnd;
  return out;
}
