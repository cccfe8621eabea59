// The sensor unit's ADS-B text over any characters: a frame completes only at the line feed of a
// line "*" (or "+" and one character to skip) with hexadecimal pairs, ";" and "\r", and it holds
// those pairs: the first fifteen in their places (zeros after fewer), the last one of more in the
// last byte. Every line that is just such a frame (upper- or lower-case digits) completes, whatever
// came before it. Read back from the text itself, so a reader that shifts, drops or mixes up
// nibbles, misses a frame, or completes one from another line, shows.
#include "ADSBTextReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

int adsbFuzzHexValue(uint8_t c) {
  const std::string digits = "0123456789abcdef";
  const size_t at = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c));
  return at != std::string::npos ? static_cast<int>(at) : -1;
}

// The frame the line ending at `end` (its line feed) carries, written by hand from the text.
void checkCompletedFrame(const uint8_t* data, size_t end, const ADSBTextReader::Frame& frame) {
  if (end < 3 || data[end - 1] != '\r' || data[end - 2] != ';') fuzzFailure("a frame completed without \";\\r\\n\"");
  size_t start = end - 2;
  while (start > 0 && adsbFuzzHexValue(data[start - 1]) >= 0) --start;
  if (start == 0) fuzzFailure("a frame completed without its start");
  const uint8_t marker = data[start - 1];
  if (marker == '+') ++start;
  else if (marker != '*') fuzzFailure("a frame completed after another start");
  const size_t digits = end - 2 - start;
  if (digits < 2 || digits % 2 != 0) fuzzFailure("a frame completed from an odd or empty run of digits");
  ADSBTextReader::Frame expected{};
  for (size_t pair = 0; pair < digits / 2; ++pair) {
    const size_t place = pair < expected.size() ? pair : expected.size() - 1;
    expected[place] = static_cast<uint8_t>(adsbFuzzHexValue(data[start + 2 * pair]) << 4 |
                                           adsbFuzzHexValue(data[start + 2 * pair + 1]));
  }
  if (frame != expected) fuzzFailure("a frame holds other bytes than its line");
}

// Whether the line from `start` to its line feed at `end` is one frame and nothing else.
bool isWholeFrameLine(const uint8_t* data, size_t start, size_t end) {
  if (end - start < 5 || data[end - 1] != '\r' || data[end - 2] != ';') return false;
  size_t digits = start + 1;
  if (data[start] == '+') {
    if (adsbFuzzHexValue(data[digits]) < 0) return false;
    ++digits;
  } else if (data[start] != '*') {
    return false;
  }
  const size_t count = end - 2 - digits;
  if (count < 2 || count % 2 != 0) return false;
  for (size_t i = digits; i < end - 2; ++i)
    if (adsbFuzzHexValue(data[i]) < 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ADSBTextReader reader;
  size_t lineStart = 0;
  for (size_t i = 0; i < size; ++i) {
    const bool completed = reader.feed(static_cast<char>(data[i]));
    if (data[i] == '\n') {
      if (!completed && isWholeFrameLine(data, lineStart, i)) fuzzFailure("a line that is one frame did not complete");
      lineStart = i + 1;
    }
    if (!completed) continue;
    if (data[i] != '\n') fuzzFailure("a frame completed without a line feed");
    checkCompletedFrame(data, i, reader.frame());
  }
  return 0;
}
