// The logbook's CSV reader on any text: what it keeps writes out as CSV that reads back into the same
// flights, and a second import of that text with merge changes nothing.
#include "FuzzSupport.h"
#include "Logbook.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Logbook book;
  book.importCSV(text, false);
  const std::string written = book.exportCSV();
  Logbook back;
  back.importCSV(written, false);
  if (back.entries() != book.entries()) fuzzFailure("the written logbook reads back differently");
  back.importCSV(written, true);
  if (back.entries() != book.entries()) fuzzFailure("merging the same flights changed the logbook");
  if (!book.empty()) {
    const std::string first = book.entries().begin()->first;
    const std::string last = book.entries().rbegin()->first;
    book.merge(first, last);
  }
  return 0;
}
