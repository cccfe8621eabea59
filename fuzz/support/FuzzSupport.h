#ifndef VANTREL_FUZZSUPPORT_H
#define VANTREL_FUZZSUPPORT_H

#include "diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Ends the run as a crash, which the fuzzer saves with its input: a reader broke a promise.
[[noreturn]] inline void fuzzFailure(const std::string& what) {
  setDiagnosticsSink({});
  diagText("Broken property: " + what + "\n");
  std::abort();
}

// How input arrives from outside: in pieces of 1 to 16 bytes, each of one of two kinds (for readers
// with two ways in). Sizes and kinds come from 64 bits of the fuzzer's input.
class PiecePlan {
 public:
  struct Piece {
    size_t size;
    bool secondKind;
  };

  explicit PiecePlan(uint64_t bits) : bits(bits) {}

  Piece next() {
    const Piece piece{static_cast<size_t>(bits & 15) + 1, (bits & 16) != 0};
    bits = bits << 5 | bits >> 59;
    return piece;
  }

 private:
  uint64_t bits;
};

#endif
