/*
 * Keeps flights in a sorted map and converts them to and from CSV text. Entries coming from add, a
 * replace that changes the key, or importCSV go through add, which picks a free key, so an
 * existing flight is not overwritten. Callers hold on to the returned key, as it may carry a
 * serial number that cannot be derived from the entry. Merging builds the joined flight completely
 * before it touches the map.
 */
#include "Logbook.h"

#include "CSVParser.h"
#include "logbookTime.h"
#include "utf8.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

void appendQuotedLogbookField(std::string& out, const std::string& field) {
  out += '"';
  for (char c : field) {
    // A quote inside a field is doubled, which lets a CSV reader tell it from the closing one.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Number>
Number streamNumberOf(const std::string& text) {
  std::istringstream in(text);
  Number value = 0;
  // Text that does not start with a number counts as 0, an empty field included; text after the
  // number is ignored, so "3 night" gives 3.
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

// Text in a field after the eleventh would be lost on the next save.
bool hasTextBeyondFlight(const CSVParser& parser) {
  // Text the parser had no room for cannot be inspected here, so its flag is asked first. Surplus
  // fields that are empty do no harm.
  if (parser.droppedText()) return true;
  const std::vector<std::string>& fields = parser.getCurrentCSVLine();
  for (int i = logbookFieldCount; i < parser.getReachedCount(); ++i)
    if (!fields[i].empty()) return true;
  return false;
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

std::string Logbook::keyOf(const LogbookEntry& entry) {
  std::string key;
  for (const char c : logbookFields::keyOf(entry)) {
    key += c;
    if (c == '\0') key += '\x01';
  }
  return key;
}

std::string Logbook::freeKeyAfter(const std::string& key) {
  // Zero-padded, so that the serials sort in the order the flights were added.
  char serial[24];
  std::string free;
  do {
    // Twenty digits hold the largest 64-bit value, so the serials have equal length and fit the
    // buffer. The counter is not reset by clear, and the loop passes over keys already in use.
    std::snprintf(serial, sizeof serial, "%020llu", ++sharedKeySerial);
    free = key + std::string(2, '\0') + serial;
  } while (byKey.count(free));
  return free;
}

std::string Logbook::add(const LogbookEntry& entry) {
  std::string key = keyOf(entry);
  if (byKey.count(key)) key = freeKeyAfter(key);
  byKey.emplace(key, entry);
  return key;
}

std::string Logbook::replace(const std::string& key, const LogbookEntry& entry) {
  const auto filed = byKey.find(key);
  // Compares the plain keys of the entries, not the filed one, which may carry a serial. A flight
  // with a shared key thus stays in its place when its date and time are unchanged.
  if (filed != byKey.end() && logbookFields::keyOf(filed->second) == logbookFields::keyOf(entry)) {
    filed->second = entry;
    return key;
  }
  // Erased before adding, so the flight does not compete with its own former entry for a key.
  byKey.erase(key);
  return add(entry);
}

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

LogbookImport Logbook::importCSV(const std::string& text, bool merge) {
  if (!merge) byKey.clear();
  LogbookImport result;
  // With merge, the keys the logbook held before: flights of the text that share a key among
  // themselves are all kept.
  std::set<std::string> keysBefore;
  // Collected once before reading, so a flight added from this text cannot cause a later one to be
  // dropped. Without merge the set stays empty and the test below lets each flight through.
  if (merge)
    for (const auto& filed : byKey) keysBefore.insert(logbookFields::keyOf(filed.second));
  CSVParser parser(',', logbookFieldCount);
  const auto take = [&] {
    const std::vector<std::string>& fields = parser.getCurrentCSVLine();
    if (parser.lineWasEmpty()) return;
    // Checked before any field is copied, so such a line is counted and refused as a whole.
    if (hasTextBeyondFlight(parser)) {
      ++result.unreadable;
      return;
    }
    LogbookEntry entry;
    for (int i = 0; i < logbookFieldCount; ++i) entry[i] = fields[i];
    if (keysBefore.count(logbookFields::keyOf(entry))) return;
    add(entry);
    ++result.added;
  };
  for (char c : text)
    if (parser.parse(c)) take();
  // A quote left open took the rest of the text into one field: that line is not a flight.
  if (parser.insideQuotes()) {
    ++result.unreadable;
  } else if (parser.finish()) {
    // A last line without a line feed has not been reported by parse and is picked up here.
    take();
  }
  return result;
}

bool Logbook::merge(const std::string& keyA, const std::string& keyB) {
  const LogbookEntry* a = find(keyA);
  const LogbookEntry* b = find(keyB);
  if (!a || !b) return false;
  // All fields that must agree are compared before anything changes, so a refusal leaves both
  // flights as they were.
  for (int i = 0; i < logbookFieldCount; ++i)
    if (logbookFields::mergeOps[i] == MERGE_EQUAL && (*a)[i] != (*b)[i]) return false;
  LogbookEntry merged = *a;
  for (int i = 0; i < logbookFieldCount; ++i) {
    if (logbookFields::mergeOps[i] == MERGE_SECOND) merged[i] = (*b)[i];
    if (logbookFields::mergeOps[i] == MERGE_COMBINE) merged[i] = combinedByKind(logbookFields::kinds[i], (*a)[i], (*b)[i]);
  }
  // The pointer b is invalid from here on; merged already holds what is needed of both flights.
  byKey.erase(keyB);
  recalculateTotalTime(merged);
  // In A's place: A's date and departure time are kept.
  byKey[keyA] = merged;
  return true;
}
