#ifndef VANTREL_FUZZSUPPORT_H
#define VANTREL_FUZZSUPPORT_H

#include "diagnostics.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Ends the run as a crash, which the fuzzer saves with its input: a reader broke a promise.
[[noreturn]] inline void fuzzFailure(const std::string& what) {
  setDiagnosticsSink({});
  diagText("Broken property: " + what + "\n");
  std::abort();
}

// A new folder under /tmp for the files a target writes, ending in "/"; the run ends without one.
inline std::string makeFuzzFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "XXXXXX";
  if (!mkdtemp(&pattern[0])) fuzzFailure("no temporary folder");
  return pattern + "/";
}

// The path relative to the folder, both taken by their names as the file system resolves them ("."
// and ".." steps included); empty when the path lies outside the folder or holds a NUL byte, which
// would cut the name the system sees short. Checks of where a name from outside leads use this
// rather than the reader's own rules.
inline std::filesystem::path pathWithinFolder(const std::string& folder, const std::string& path) {
  if (path.find('\0') != std::string::npos) return {};
  const auto normal = [](const std::string& name) {
    const std::filesystem::path p = std::filesystem::path(name).lexically_normal();
    return p.has_filename() ? p : p.parent_path();
  };
  const std::filesystem::path relative = normal(path).lexically_relative(normal(folder));
  return relative.empty() || *relative.begin() == ".." ? std::filesystem::path() : relative;
}

// Whether folder + name is a file directly in the folder.
inline bool namesFileInFolder(const std::string& folder, const std::string& name) {
  const std::filesystem::path relative = pathWithinFolder(folder, folder + name);
  return !relative.empty() && relative != "." && !relative.has_parent_path();
}

// Set-up a target shares among its inputs, built once by libFuzzer's initialisation (before the first
// input and outside every input's time): a namespace-scope FuzzSetUp registers its step.
class FuzzSetUp {
 public:
  explicit FuzzSetUp(void (*step)()) { steps().push_back(step); }
  static void runAll() {
    for (void (*step)() : steps()) step();
  }

 private:
  static std::vector<void (*)()>& steps() {
    static std::vector<void (*)()> all;
    return all;
  }
};

// The time one input may take. Far above what any input of the fuzzer's sizes needs on a sound
// path and far below libFuzzer's own time-out, so a slow path shows as a finding of its own, with
// the input that found it, instead of being hidden behind caps on counts or sizes.
class InputTimeLimit {
 public:
  static constexpr double seconds = 5.0;

  InputTimeLimit() : start(Clock::now()) {}

  // Ends the run when the input has taken longer than the limit so far.
  void check(const char* step) const {
    const double taken = std::chrono::duration<double>(Clock::now() - start).count();
    if (taken > seconds) fuzzFailure(std::string(step) + " took " + std::to_string(taken) + " s of one input");
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
};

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
