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

bool isProbability(const std::string& word) {
  int percent = 0;
  return word.size() > 4 && parseProbability(percent, word);
}

// The words that name a change group's kind: BECMG, TEMPO, INTER, PROB30.
bool isChangeLabel(const std::string& word) {
  return word == "BECMG" || word == "TEMPO" || word == "INTER" || isProbability(word);
}

}  // namespace

ReportLines changeGroupLines(const std::list<std::string>& words) {
  ReportLines lines(1);
  const std::string* previous = nullptr;
  for (const std::string& word : words) {
    // PROB30 TEMPO is one label, and the time of a trend (BECMG FM1100 TL1300) belongs to its label.
    const bool continuesLabel = previous && ((isProbability(*previous) && (word == "TEMPO" || word == "INTER")) ||
                                             (isChangeLabel(*previous) && isFromGroup(word)));
    if ((isChangeLabel(word) || isFromGroup(word)) && !continuesLabel && !lines.back().empty()) lines.emplace_back();
    lines.back().push_back(word);
    previous = &word;
  }
  return lines;
}
