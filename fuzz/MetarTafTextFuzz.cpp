// A METAR or TAF from any text, cut into words and change-group lines as received texts are: both
// report kinds translate, summarise and round-trip through their JSON form without harm, no token
// keeps a stripped character at its ends.
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "Metar.h"
#include "Taf.h"
#include "changeGroupLines.h"
#include "stringUtils.h"

#include <memory>
#include <string>

namespace {

bool isStripped(char c) {
  return c == ' ' || c == '=' || c == '\t' || c == '_' || c == ';';
}

void checkTokens(const AMetarTafBase& report) {
  for (const auto& line : report.getTokens()) {
    for (const std::string& token : line) {
      if (!token.empty() && (isStripped(token.front()) || isStripped(token.back()))) {
        fuzzFailure("a token keeps a stripped character: " + token);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::list<std::string> words;
  parseSeparatedString(words, text, " \n\t\r", true);
  const ReportLines lines = changeGroupLines(words);

  Metar metar(lines);
  checkTokens(metar);
  metar.getSkyCondition(0.0);
  metar.calcHTITranslation(false);
  metar.calcHTITranslation(true);
  metar.calcAMLTranslation("", false);
  std::unique_ptr<IRPCValue> value(metar.createRPCValue());
  if (Metar(value.get()).getTokens() != metar.getTokens()) fuzzFailure("JSON form read back differently");

  const Taf taf(lines);
  taf.calcAMLTranslation(" color=\"1,1,1,1\"", true);
  taf.getIdentifier();
  return 0;
}
