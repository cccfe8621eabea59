// The METAR/TAF service's reply from any bytes: the words of the reports, joined, are the reply's
// own words in its order (split by hand at blanks, tabs and line feeds, carriage returns dropped), each less
// the characters a report strips from both ends of a word (blank, "=", tab, "_", ";"), and nothing
// else; a report's record reads back as the same words; every report translates.
#include "AMetarTafBase.h"
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "Metar.h"
#include "metarReply.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The reply's words, each stripped at both ends, joined.
std::string strippedWordsOf(const std::string& reply) {
  std::string joined;
  std::string word;
  const auto endWord = [&] {
    size_t begin = 0;
    size_t end = word.size();
    const auto stripped = [](char c) { return c != 0 && std::strchr(" =\t_;", c) != nullptr; };
    while (begin < end && stripped(word[begin])) ++begin;
    while (end > begin && stripped(word[end - 1])) --end;
    joined += word.substr(begin, end - begin);
    word.clear();
  };
  for (const char c : reply) {
    if (c == ' ' || c == '\t' || c == '\n') {
      endWord();
    } else if (c != '\r') {
      word += c;
    }
  }
  endWord();
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  std::string joined;
  for (const auto& report : splitMetarReply(reply.data(), reply.size())) {
    const ReportLines& lines = static_cast<const AMetarTafBase&>(*report).getTokens();
    for (const auto& line : lines) {
      for (const std::string& word : line) {
        if (word.find_first_of(" \t\r\n") != std::string::npos) fuzzFailure("a word holds a separator");
        joined += word;
      }
    }
    const std::unique_ptr<IRPCValue> record(report->createRPCValue());
    if (Metar(record.get()).getTokens() != lines) fuzzFailure("a report's record reads back as other words");
    report->calcAMLTranslation("", false);
  }
  if (joined != strippedWordsOf(reply)) fuzzFailure("the reports' words are not the reply's words");
  return 0;
}
