// The CSV reader on any text with any separator byte: every line it reports has one entry more than
// the header has fields, and after clear the same text reads into the same lines again.
#include "CSVParser.h"
#include "FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::vector<std::string>>;

Lines read(CSVParser& parser, const std::string& text) {
  Lines lines;
  for (const char c : text)
    if (parser.parse(c)) lines.push_back(parser.getCurrentCSVLine());
  if (parser.finish()) lines.push_back(parser.getCurrentCSVLine());
  return lines;
}

// The header's fields: separators outside quotes, up to the first line feed outside quotes.
size_t headerFields(const std::string& text, char separator) {
  size_t fields = 1;
  bool quoted = false;
  for (const char c : text) {
    if (quoted) {
      quoted = c != '"';
    } else if (c == '\n') {
      return fields;
    } else if (c == separator) {
      ++fields;
    } else {
      quoted = c == '"';
    }
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const char separator = input.ConsumeIntegral<char>();
  const std::string text = input.ConsumeRemainingBytesAsString();

  CSVParser parser(separator);
  const Lines first = read(parser, text);
  const size_t entries = headerFields(text, separator) + 1;
  for (const auto& line : first)
    if (line.size() != entries) fuzzFailure("a line with " + std::to_string(line.size()) + " entries");
  parser.clear();
  if (read(parser, text) != first) fuzzFailure("the same text read differently after clear");
  return 0;
}
