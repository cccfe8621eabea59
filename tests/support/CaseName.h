#pragma once

#include <ostream>
#include <type_traits>

// Writes a table case's input text as a test-name part: letters and digits as they are, anything
// else as _<hex>, an empty text as "empty". Without it, cases holding pointers get a new name on
// every run.
template <typename Char>
void printCaseName(std::ostream* out, const Char* text) {
  if (!*text)
    *out << "empty";
  for (const Char* p = text; *p; ++p) {
    const unsigned c = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(*p));
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      *out << char(c);
    else
      *out << '_' << std::hex << c << std::dec;
  }
}
