/*
 * Wraps element text in a CDATA section and strips unwanted characters from attribute values, for
 * use in XML.
 */
#include "amlEscape.h"

namespace {

const char* const cdataStart = "<![CDATA[";
const char* const cdataEnd = "]]>";

}  // namespace

std::string amlText(const std::string& text) {
  std::string out = cdataStart;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Because the check below looks at out and not at text, it also catches "]]\n>", which becomes
    // "]]>" once the line feed is dropped.
    if (c == '\n' || c == '\r') continue;
    out += c;
    // "]]>" would end the section: close it between "]]" and ">" and open a new one.
    if (c == '>' && out.size() >= 3 && out.compare(out.size() - 3, 3, cdataEnd) == 0) {
      out.insert(out.size() - 1, std::string(cdataEnd) + cdataStart);
    }
  }
  out += cdataEnd;
  return out;
}

std::string amlAttribute(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // Unsigned, since UTF-8 bytes may be negative as char and would then count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '<' || c == '>' || byte < 0x20 || byte == 0x7f) continue;
    out += c;
  }
  return out;
}
