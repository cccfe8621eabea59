#ifndef VANTREL_PADDEDTEXT_H
#define VANTREL_PADDEDTEXT_H

#include <cstddef>

// std::string keeps a text of up to this many bytes in itself. Made from that many bytes, a fixed
// length, it copies them in a few moves, where a copy of variable length is a call that costs as
// much as the rest of making a small node. So a reader that may read this many bytes from the start
// of a shorter text makes the string of all of them and cuts it to the text's length.
constexpr size_t kPaddedTextBytes = 15;

#endif
