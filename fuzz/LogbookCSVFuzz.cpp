// The logbook's CSV reader on any text: every line after the header is a flight or is counted as
// unreadable (nothing is dropped silently: two flights of one date and time, or a last line without
// its line end, are flights too), what it keeps writes out as CSV that reads back into the same
// flights, and a second import of that text with merge changes nothing.
#include "FuzzSupport.h"
#include "Logbook.h"

#include <string>
#include <vector>

namespace {

// The lines of the text after its header that hold more than carriage returns, counted by hand: a
// line ends at a line feed outside double quotes; a quote left open at the end (the header's too)
// leaves one line that cannot end.
int nonEmptyLinesAfterHeader(const std::string& text) {
  bool quoted = false;
  bool inHeader = true;
  bool empty = true;
  int lines = 0;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) {
      if (!inHeader && !empty) ++lines;
      inHeader = false;
      empty = true;
    } else if (c != '\r') {
      empty = false;
    }
  }
  const bool openLine = !empty && (!inHeader || quoted);
  return lines + (openLine ? 1 : 0);
}

// The flights in the logbook's order; the keys of flights that share date and departure time are
// the logbook's own (numbered in the order they came), so they are not compared.
std::vector<LogbookEntry> flightsOf(const Logbook& book) {
  std::vector<LogbookEntry> flights;
  for (const auto& filed : book.entries()) flights.push_back(filed.second);
  return flights;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Logbook book;
  const LogbookImport read = book.importCSV(text, false);
  if (read.added != static_cast<int>(book.entries().size())) fuzzFailure("a flight read is not in the logbook");
  if (read.added + read.unreadable != nonEmptyLinesAfterHeader(text)) fuzzFailure("a line was neither a flight nor told");
  const std::string written = book.exportCSV();
  Logbook back;
  back.importCSV(written, false);
  if (flightsOf(back) != flightsOf(book)) fuzzFailure("the written logbook reads back differently");
  back.importCSV(written, true);
  if (flightsOf(back) != flightsOf(book)) fuzzFailure("merging the same flights changed the logbook");
  if (!book.empty()) {
    const std::string first = book.entries().begin()->first;
    const std::string last = book.entries().rbegin()->first;
    book.merge(first, last);
  }
  return 0;
}
