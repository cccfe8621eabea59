#include "iniDamage.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at text[pos], or 0 when it is broken, overlong, a surrogate
// or above U+10FFFF.
size_t utf8SequenceLength(const std::string& text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(pos + i) & 0x3Fu);
  }
  // Indexed by length: the smallest value that needs that many bytes. E2 82 AC gives 0x20AC, which
  // is at least 0x800, so 3 is returned; E0 80 80 gives 0 and is refused as overlong.
  static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

// What is wrong with the line's bytes, or nullptr.
const char* byteFault(const std::string& line) {
  for (size_t pos = 0; pos < line.size();) {
    // A zero byte is valid UTF-8, so it needs its own test.
    if (line[pos] == '\0') return "holds a zero byte";
    const size_t length = utf8SequenceLength(line, pos);
    if (length == 0) return "is not UTF-8 text";
    pos += length;
  }
  return nullptr;
}

// What is wrong with the line as ini syntax, or nullptr; the parser's own reading decides.
const char* syntaxFault(const std::string& line) {
  // A carriage return counts as blank here because the parser skips it at a line's start, so an
  // empty CRLF line is whole.
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == ';' || line[first] == '#') return nullptr;
  if (line[first] == '[')
    return line.find(']', first) == std::string::npos ? "opens a section without closing it" : nullptr;
  return line.find('=', first) == std::string::npos ? "has no \"=\"" : nullptr;
}

}  // namespace

IniDamage findIniDamage(const std::string& text) {
  IniDamage damage;
  size_t number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const char* fault = byteFault(line);
    if (!fault && end == std::string::npos) fault = "is cut short (no line end)";
    if (!fault) fault = syntaxFault(line);
    if (fault) {
      damage.description = "line " + std::to_string(number) + " " + fault;
      damage.wholeLength = start;
      return damage;
    }
    // A line without a line end has already returned, so end is a real position here.
    start = end + 1;
  }
  damage.wholeLength = text.size();
  return damage;
}
