#ifndef VANTREL_HEXDUMP_H
#define VANTREL_HEXDUMP_H

#include <ostream>

// Writes the block as lines of eight hexadecimal bytes, each followed by a space, optionally with
// " | " and the printable characters ('.' for the others). The stream's fill and flags are restored;
// a null block writes nothing.
std::ostream& hex_dump(std::ostream& stream, const void* data, unsigned long length, bool withText);

#endif
