/*
 * Splits the service's reply in one pass over its characters: words gather in the last line, lines
 * in the current report, and a blank line or the end of the text hands them to addReport.
 */
#include "metarReply.h"

#include "Metar.h"
#include "Taf.h"

namespace {

bool hasWords(const ReportLines& lines) {
  for (const auto& line : lines) {
    if (!line.empty()) return true;
  }
  return false;
}

const std::string& firstWord(const ReportLines& lines) {
  for (const auto& line : lines) {
    if (!line.empty()) return line.front();
  }
  static const std::string none;
  return none;
}

void addReport(ReportLines& lines, std::list<std::unique_ptr<IChartElementReport>>& reports) {
  if (hasWords(lines)) {
    if (firstWord(lines) == "TAF") {
      reports.push_back(std::make_unique<Taf>(lines));
    } else {
      reports.push_back(std::make_unique<Metar>(lines));
    }
  }
  // The emptied buffer keeps one empty line, because splitMetarReply writes to lines.back().
  lines.assign(1, {});
}

}  // namespace

std::list<std::unique_ptr<IChartElementReport>> splitMetarReply(const char* text, size_t length) {
  std::list<std::unique_ptr<IChartElementReport>> reports;
  ReportLines lines(1);
  std::string word;
  for (size_t i = 0; i <= length; ++i) {
    // An added line feed at i == length closes a last word and line that have none.
    const char c = i < length ? text[i] : '\n';
    if (c == '\r') continue;
    if (c != ' ' && c != '\t' && c != '\n') {
      word += c;
      continue;
    }
    if (!word.empty()) lines.back().push_back(word);
    word.clear();
    if (c != '\n') continue;
    if (!lines.back().empty()) {
      lines.emplace_back();
    } else {
      addReport(lines, reports);
    }
  }
  addReport(lines, reports);
  return reports;
}
