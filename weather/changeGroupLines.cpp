#include "changeGroupLines.h"

#include "metarGroups.h"

namespace {

bool isFromGroup(const std::string& word) {
  if ((word.size() != 6 && word.size() != 8) || word.compare(0, 2, "FM") != 0) return false;
  for (size_t i = 2; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
  }
  return true;
}

bool startsChangeGroup(const std::string& word) {
  int percent = 0;
  return isFromGroup(word) || word == "BECMG" || word == "TEMPO" || word == "INTER" ||
         (word.size() > 4 && parseProbability(percent, word));
}

}  // namespace

ReportLines changeGroupLines(const std::list<std::string>& words) {
  ReportLines lines(1);
  bool afterProbability = false;
  for (const std::string& word : words) {
    const bool qualifiesProbability = afterProbability && (word == "TEMPO" || word == "INTER");
    if (startsChangeGroup(word) && !qualifiesProbability && !lines.back().empty()) lines.emplace_back();
    lines.back().push_back(word);
    int percent = 0;
    afterProbability = word.size() > 4 && parseProbability(percent, word);
  }
  return lines;
}
