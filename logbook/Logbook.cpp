#include "Logbook.h"

#include "CSVParser.h"
#include "logbookTime.h"
#include "utf8.h"

#include <cstdint>
#include <sstream>

namespace {

void appendQuotedLogbookField(std::string& out, const std::string& field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Number>
Number streamNumberOf(const std::string& text) {
  std::istringstream in(text);
  Number value = 0;
  if (!(in >> value)) return 0;
  return value;
}

std::string combinedLandings(const std::string& a, const std::string& b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(streamNumberOf<int64_t>(a), streamNumberOf<int64_t>(b), &sum)) sum = INT64_MAX;
  return std::to_string(sum);
}

std::string combinedDecimal(const std::string& a, const std::string& b) {
  std::ostringstream out;
  out << streamNumberOf<double>(a) + streamNumberOf<double>(b);
  return out.str();
}

std::string joinedText(const std::string& a, const std::string& b, char separator) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + separator + b;
}

std::string combinedByKind(int kind, const std::string& a, const std::string& b) {
  switch (kind) {
    case KIND_TEXT: return joinedText(a, b, ' ');
    case KIND_MULTILINE: return joinedText(a, b, '\n');
    case KIND_TIME: return addTimeFields(a, b);
    case KIND_INTEGER: return combinedLandings(a, b);
    case KIND_DECIMAL: return combinedDecimal(a, b);
    default: return a;
  }
}

}  // namespace

const LogbookEntry* Logbook::find(const std::string& key) const {
  const auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : &it->second;
}

void Logbook::file(const LogbookEntry& entry) { byKey[logbookFields::keyOf(entry)] = entry; }

bool Logbook::add(const LogbookEntry& entry) { return byKey.emplace(logbookFields::keyOf(entry), entry).second; }

std::string Logbook::exportCSV() const {
  std::string out;
  for (int i = 0; i < logbookFieldCount; ++i) {
    if (i) out += ',';
    out += '"' + convertWStringToUtf8String(logbookFields::labels[i]) + '"';
  }
  out += "\r\n";
  for (const auto& [key, entry] : byKey) {
    for (int i = 0; i < logbookFieldCount; ++i) {
      if (i) out += ',';
      appendQuotedLogbookField(out, entry[i]);
    }
    out += "\r\n";
  }
  return out;
}

void Logbook::importCSV(const std::string& text, bool merge) {
  if (!merge) byKey.clear();
  CSVParser parser(',');
  for (char c : text) {
    if (!parser.parse(c)) continue;
    const std::vector<std::string>& fields = parser.getCurrentCSVLine();
    LogbookEntry entry;
    for (int i = 0; i < logbookFieldCount && i < static_cast<int>(fields.size()); ++i) entry[i] = fields[i];
    add(entry);
  }
}

bool Logbook::merge(const std::string& keyA, const std::string& keyB) {
  const LogbookEntry* a = find(keyA);
  const LogbookEntry* b = find(keyB);
  if (!a || !b) return false;
  for (int i = 0; i < logbookFieldCount; ++i)
    if (logbookFields::mergeOps[i] == MERGE_EQUAL && (*a)[i] != (*b)[i]) return false;
  LogbookEntry merged = *a;
  for (int i = 0; i < logbookFieldCount; ++i) {
    if (logbookFields::mergeOps[i] == MERGE_SECOND) merged[i] = (*b)[i];
    if (logbookFields::mergeOps[i] == MERGE_COMBINE) merged[i] = combinedByKind(logbookFields::kinds[i], (*a)[i], (*b)[i]);
  }
  byKey.erase(keyA);
  byKey.erase(keyB);
  recalculateTotalTime(merged);
  file(merged);
  return true;
}
