// The METAR/TAF service's reply from any bytes: no word of a report holds a blank, a tab or a line
// end, and every report translates.
#include "AMetarTafBase.h"
#include "FuzzSupport.h"
#include "metarReply.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto reports = splitMetarReply(reinterpret_cast<const char*>(data), size);
  for (const auto& report : reports) {
    const auto& lines = static_cast<const AMetarTafBase&>(*report).getTokens();
    for (const auto& line : lines) {
      for (const std::string& word : line) {
        if (word.find_first_of(" \t\n\r") != std::string::npos) fuzzFailure("a word holds a separator");
      }
    }
    report->calcAMLTranslation("", false);
  }
  return 0;
}
