/*
 * Holds the tables that say how logbook fields are labelled, checked and merged, together with the
 * checks. Labels, kinds and merge rules run in the order of LogbookField, while the hints run by
 * kind. matchesKind picks the check for a kind and leaves the characters to two helpers.
 */
#include "logbookFields.h"

#include <cctype>

namespace logbookFields {

const wchar_t* const labels[logbookFieldCount] = {
    L"Date",         L"Aircraft Model",       L"Registration",       L"Departure Place",
    L"Departure Time\n(UTC)", L"Arrival Place", L"Arrival Time\n(UTC)", L"Total Time",
    L"Total Time\n(decimal)", L"#Landings",   L"Remarks"};
// Values of LogbookFieldKind: position 9, the landings, holds 4 for an integer. A new field needs
// its entry at the same position in all three tables.
const int kinds[logbookFieldCount] = {2, 0, 0, 1, 3, 1, 3, 3, 5, 4, 1};
// Values of LogbookMergeOp: the departure comes from the first entry, the arrival from the second,
// and the landings are combined.
const int mergeOps[logbookFieldCount] = {0, 0, 0, 1, 1, 2, 2, 1, 3, 3, 3};
const wchar_t* const hints[6] = {L"",
                                 L"",
                                 L"YYYY-MM-DD (Y=year, M=month, D=day)",
                                 L"HH:MM:SS (H=hour, M=minute, S=second)",
                                 L"integer number",
                                 L"decimal number"};

namespace {

// The cast matters: bytes of UTF-8 text can be negative as char, which isdigit does not allow.
bool isLogbookDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The value has the shape, where '9' stands for any digit and every other character for itself.
bool hasDigitShape(const std::string& value, const char* shape) {
  const std::string form(shape);
  if (value.size() != form.size()) return false;
  for (size_t i = 0; i < value.size(); ++i)
    if (form[i] == '9' ? !isLogbookDigit(value[i]) : value[i] != form[i]) return false;
  return true;
}

// An optional sign, then digits; with a decimal point allowed, at most one, followed by a digit.
bool isSignedNumber(const std::string& value, bool decimalPoint) {
  size_t i = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
  bool pointSeen = false;
  // Refuses an empty text and a lone sign, so back() below has a character to read.
  if (i == value.size()) return false;
  for (; i < value.size(); ++i) {
    if (isLogbookDigit(value[i])) continue;
    if (!decimalPoint || pointSeen || value[i] != '.') return false;
    pointSeen = true;
  }
  // Refuses "5." but accepts ".5".
  return isLogbookDigit(value.back());
}

}  // namespace

bool matchesKind(int kind, const std::string& value) {
  switch (kind) {
    // Only the shape counts, not the calendar: 2024-13-40 fits.
    case KIND_DATE: return hasDigitShape(value, "9999-99-99");
    case KIND_TIME: return hasDigitShape(value, "99:99:99");
    case KIND_INTEGER: return isSignedNumber(value, false);
    case KIND_DECIMAL: return isSignedNumber(value, true);
    default: return true;
  }
}

std::wstring singleLineLabel(int field) {
  std::wstring label = labels[field];
  for (wchar_t& c : label)
    if (c == L'\n') c = L' ';
  return label;
}

// In their fixed shapes, as in "2024-03-0710:15:30", keys compared as text sort by time.
std::string keyOf(const LogbookEntry& entry) { return entry[FIELD_DATE] + entry[FIELD_DEPARTURE_TIME]; }

}  // namespace logbookFields
