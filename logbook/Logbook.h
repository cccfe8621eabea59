#ifndef VANTREL_LOGBOOK_H
#define VANTREL_LOGBOOK_H

#include "logbookFields.h"

#include <map>
#include <string>

// What an import read: the flights it added and the lines it could not read as a flight.
struct LogbookImport {
  int added = 0;
  int unreadable = 0;
};

// The flights of the logbook filed under their keys (date and departure time), which orders them
// chronologically. Two flights may share date and departure time (an empty time, say): the later
// one is filed under the key followed by two NULs and a serial number, which sorts it right after
// the first, so that no flight is ever lost to another (a NUL of the fields themselves is filed as
// NUL and 0x01, which keeps their order and keeps the two apart). Reads and writes the logbook's CSV
// text and merges two flights into one.
class Logbook {
 public:
  using Entries = std::map<std::string, LogbookEntry>;

  const Entries& entries() const { return byKey; }
  bool empty() const { return byKey.empty(); }
  // The key the flight is filed under when no other flight has its date and departure time.
  static std::string keyOf(const LogbookEntry& entry);
  // Null when no flight is filed under the key.
  const LogbookEntry* find(const std::string& key) const;
  // Files the entry under its own key, or under a free one after it when a flight has that;
  // returns the key it is filed under.
  std::string add(const LogbookEntry& entry);
  // Puts the entry in place of the flight filed under key (which must exist); when its date or
  // departure time changed it moves to a key of its own (as add). Returns the key it is filed under.
  std::string replace(const std::string& key, const LogbookEntry& entry);
  void remove(const std::string& key) { byKey.erase(key); }
  void clear() { byKey.clear(); }

  // The header line of the eleven labels, then one line per flight in key order; every field in
  // double quotes with its quotes doubled, every line ended by CR LF.
  std::string exportCSV() const;
  // Adds the flights of a CSV text; its first line is the header, whatever it holds, and a last
  // line without a line feed is read too. Every flight of the text is added, those sharing date
  // and departure time included; with merge, a flight whose key the logbook held before is
  // dropped and the existing one kept, and without merge the logbook is emptied first. Fields are
  // taken as they are; a line with text beyond the eleven fields, or a quote left open at the end
  // (which took the rest of the text), cannot be read and is counted, never half taken. Empty
  // lines are skipped. The work is linear in the text's length.
  LogbookImport importCSV(const std::string& text, bool merge);
  // Joins flight B into flight A (A the earlier): date, aircraft and registration must agree;
  // A's departure, B's arrival, the sums of landings and of the decimal time, both remarks. False,
  // changing nothing, when a key is missing or those fields differ.
  bool merge(const std::string& keyA, const std::string& keyB);

 private:
  // A key after every other filed under the flight's key.
  std::string freeKeyAfter(const std::string& key);

  Entries byKey;
  // Numbers the keys of flights that share date and departure time.
  unsigned long long sharedKeySerial = 0;
};

#endif
