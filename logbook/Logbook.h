#ifndef VANTREL_LOGBOOK_H
#define VANTREL_LOGBOOK_H

#include "logbookFields.h"

#include <map>
#include <string>

// The flights of the logbook filed under their keys (date and departure time), which orders them
// chronologically; at most one flight per key. Reads and writes the logbook's CSV text and merges
// two flights into one.
class Logbook {
 public:
  using Entries = std::map<std::string, LogbookEntry>;

  const Entries& entries() const { return byKey; }
  bool empty() const { return byKey.empty(); }
  // Null when no flight has the key.
  const LogbookEntry* find(const std::string& key) const;
  // Files the entry under its key, replacing a flight that had it.
  void file(const LogbookEntry& entry);
  // Files the entry only when its key is free; false when a flight has it.
  bool add(const LogbookEntry& entry);
  void remove(const std::string& key) { byKey.erase(key); }
  void clear() { byKey.clear(); }

  // The header line of the eleven labels, then one line per flight in key order; every field in
  // double quotes with its quotes doubled, every line ended by CR LF.
  std::string exportCSV() const;
  // Adds the flights of a CSV text; its first line is the header, whatever it holds, and a last
  // line without a line feed is not read. A flight whose key exists is dropped, the existing one
  // kept. Without merge the logbook is emptied first. Fields are taken as they are.
  void importCSV(const std::string& text, bool merge);
  // Joins flight B into flight A (A the earlier): date, aircraft and registration must agree;
  // A's departure, B's arrival, the sums of landings and of the decimal time, both remarks. False,
  // changing nothing, when a key is missing or those fields differ.
  bool merge(const std::string& keyA, const std::string& keyB);

 private:
  Entries byKey;
};

#endif
