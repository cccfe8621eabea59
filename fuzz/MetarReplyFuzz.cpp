// The METAR/TAF service's reply from any bytes: the words of the reports are the reply's own bytes in
// its order, separators (blanks, tabs, carriage returns, line feeds) left out; a report's record
// reads back as the same words; every report translates.
#include "AMetarTafBase.h"
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "Metar.h"
#include "metarReply.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  for (const auto& report : splitMetarReply(reply.data(), reply.size())) {
    const ReportLines& lines = static_cast<const AMetarTafBase&>(*report).getTokens();
    for (const auto& line : lines) {
      for (const std::string& word : line) {
        for (const char c : word) {
          if (c == ' ' || c == '\t' || c == '\r' || c == '\n') fuzzFailure("a word holds a separator");
          while (at < reply.size() && reply[at] != c) ++at;
          if (at++ == reply.size()) fuzzFailure("a word holds bytes the reply does not have in this order");
        }
      }
    }
    const std::unique_ptr<IRPCValue> record(report->createRPCValue());
    if (Metar(record.get()).getTokens() != lines) fuzzFailure("a report's record reads back as other words");
    report->calcAMLTranslation("", false);
  }
  return 0;
}
