// The METAR/TAF service's reply from any bytes, compared whole with the reply read a second way by
// hand: its text lines (carriage returns dropped) cut at blanks and tabs into words, each less the
// characters a report strips from both ends of a word (blank, "=", tab, "_", ";"); a run of lines
// with words is one report, a TAF when its first word is "TAF", and the line without words that ends
// it stays as its last, empty line. Every report holds exactly its lines and words in the reply's
// order, so a word split or two lines merged shows; its record reads back as the same words; every
// report translates.
#include "AMetarTafBase.h"
#include "FuzzSupport.h"
#include "IRPCValue.h"
#include "Metar.h"
#include "metarReply.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct HandReport {
  bool taf = false;
  ReportLines lines;
};

std::string stripped(const std::string& word) {
  const auto ugly = [](char c) { return c != 0 && std::strchr(" =\t_;", c) != nullptr; };
  size_t begin = 0;
  size_t end = word.size();
  while (begin < end && ugly(word[begin])) ++begin;
  while (end > begin && ugly(word[end - 1])) --end;
  return word.substr(begin, end - begin);
}

// The words of one text line, as received.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}

std::vector<HandReport> reportsByHand(const std::string& reply) {
  std::vector<HandReport> reports;
  bool open = false;
  size_t at = 0;
  while (at <= reply.size()) {
    size_t end = reply.find('\n', at);
    if (end == std::string::npos) end = reply.size();
    std::string line = reply.substr(at, end - at);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    at = end + 1;
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) {
      if (open) reports.back().lines.emplace_back();
      open = false;
      continue;
    }
    if (!open) reports.push_back({words.front() == "TAF", {}});
    open = true;
    reports.back().lines.emplace_back();
    for (const std::string& word : words) reports.back().lines.back().push_back(stripped(word));
  }
  if (open) reports.back().lines.emplace_back();
  return reports;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::vector<HandReport> expected = reportsByHand(reply);
  size_t index = 0;
  for (const auto& report : splitMetarReply(reply.data(), reply.size())) {
    const ReportLines& lines = static_cast<const AMetarTafBase&>(*report).getTokens();
    if (index >= expected.size()) fuzzFailure("a report more than the reply's runs of lines");
    if (lines != expected[index].lines) fuzzFailure("a report holds other lines or words than the reply");
    if ((report->getType() == IChartElementReport::TAF) != expected[index].taf)
      fuzzFailure("a report is a TAF or a METAR against its first word");
    ++index;
    const std::unique_ptr<IRPCValue> record(report->createRPCValue());
    if (Metar(record.get()).getTokens() != lines) fuzzFailure("a report's record reads back as other words");
    report->calcAMLTranslation("", false);
  }
  if (index != expected.size()) fuzzFailure("a run of the reply's lines gave no report");
  return 0;
}
