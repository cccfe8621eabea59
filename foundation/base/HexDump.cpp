/*
 * Writes the bytes' hexadecimal digits straight to the stream while gathering their text in a
 * string, which follows when the line ends.
 */
#include "HexDump.h"

#include <cctype>
#include <iomanip>
#include <string>

namespace {

constexpr size_t BYTES_PER_LINE = 8;

void endLine(std::ostream& stream, const std::string& column, bool withText) {
  // Three spaces stand in for each missing byte, keeping the text aligned: 5 bytes get 9.
  if (withText) stream << std::string(3 * (BYTES_PER_LINE - column.size()), ' ') << " | " << column;
  stream << '\n';
}

}  // namespace

std::ostream& hex_dump(std::ostream& stream, const void* data, unsigned long length, bool withText) {
  if (!data) return stream;
  const char fill = stream.fill();
  const std::ios_base::fmtflags flags = stream.flags();
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string column;
  for (unsigned long i = 0; i < length; ++i) {
    stream.setf(std::ios_base::hex, std::ios_base::basefield);
    // The width lasts for one output only; without the cast the byte would print as a character.
    stream << std::setw(2) << std::setfill('0') << static_cast<unsigned int>(bytes[i]) << ' ';
    column += std::isprint(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
    if (column.size() < BYTES_PER_LINE) continue;
    endLine(stream, column, withText);
    column.clear();
  }
  if (!column.empty()) endLine(stream, column, withText);
  stream.fill(fill);
  stream.flags(flags);
  return stream;
}
