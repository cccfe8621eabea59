#ifndef VANTREL_LOGBOOKFIELDS_H
#define VANTREL_LOGBOOKFIELDS_H

#include <array>
#include <string>

// One flight of the logbook: eleven UTF-8 texts, indexed by LogbookField.
constexpr int logbookFieldCount = 11;
using LogbookEntry = std::array<std::string, logbookFieldCount>;

enum LogbookField {
  FIELD_DATE = 0,
  FIELD_AIRCRAFT = 1,
  FIELD_REGISTRATION = 2,
  FIELD_DEPARTURE_PLACE = 3,
  FIELD_DEPARTURE_TIME = 4,
  FIELD_ARRIVAL_PLACE = 5,
  FIELD_ARRIVAL_TIME = 6,
  FIELD_TOTAL_TIME = 7,
  FIELD_TOTAL_DECIMAL = 8,
  FIELD_LANDINGS = 9,
  FIELD_REMARKS = 10
};

// How a field is edited, checked and merged.
enum LogbookFieldKind { KIND_TEXT = 0, KIND_MULTILINE = 1, KIND_DATE = 2, KIND_TIME = 3, KIND_INTEGER = 4, KIND_DECIMAL = 5 };

// What merging two entries does with a field: both must agree, the first or the second wins, or
// the two are combined by the field's kind.
enum LogbookMergeOp { MERGE_EQUAL = 0, MERGE_FIRST = 1, MERGE_SECOND = 2, MERGE_COMBINE = 3 };

namespace logbookFields {

// The column headings; some hold a line feed.
extern const wchar_t* const labels[logbookFieldCount];
extern const int kinds[logbookFieldCount];
extern const int mergeOps[logbookFieldCount];
// The hint shown when an edited value does not fit its kind.
extern const wchar_t* const hints[6];

// Whether the value fits the kind as a whole; only dates (YYYY-MM-DD), times (HH:MM:SS), integers
// (an optional sign and digits) and decimals (the same with at most one point before a digit) are
// checked.
bool matchesKind(int kind, const std::string& value);
// The label with its line feeds replaced by blanks, for messages.
std::wstring singleLineLabel(int field);
// Date followed by departure time: the key that orders the logbook.
std::string keyOf(const LogbookEntry& entry);

}  // namespace logbookFields

#endif
