/*
 * Splits text into records in one pass, collecting a field in a buffer and storing it when its
 * separator arrives. A record is opened before its first field is read, so the last one opened is
 * dropped again if it got no comma. With two fields, "a,b;c" gives the one record {a, b}, and
 * "a,b" gives {a, empty}.
 */
#include "cfgRecords.h"

#include "diagnostics.h"
#include "utf8.h"

#include <algorithm>

namespace {

using CfgRecord = std::vector<std::wstring>;

void endCfgField(CfgRecord& record, const std::wstring& field, unsigned index) {
  if (index < record.size()) {
    record[index] = field;
    return;
  }
  // The report lists the fields already stored, not the surplus one.
  std::string line = "Parser Error: Too many tokens in line: ";
  for (size_t i = 0; i < record.size(); ++i) line += (i ? "," : "") + convertWStringToUtf8String(record[i]);
  diagText(line + "\n");
}

}  // namespace

std::list<CfgRecord> parseCfgRecords(const std::wstring& text, unsigned fieldCount) {
  std::list<CfgRecord> result;
  if (text.empty()) return result;
  fieldCount = std::max(fieldCount, 1u);
  result.emplace_back(fieldCount);
  unsigned field = 0;
  std::wstring buffer;
  bool escaped = false;
  bool leadingBlanks = true;
  for (const wchar_t c : text) {
    if (escaped) {
      buffer += c == L'n' ? L'\n' : c;
      escaped = false;
    } else if (c == L',' || c == L';') {
      endCfgField(result.back(), buffer, field);
      buffer.clear();
      leadingBlanks = true;
      if (c == L',') {
        ++field;
      } else {
        result.emplace_back(fieldCount);
        field = 0;
      }
    } else if (c == L'\\') {
      escaped = true;
      // An escaped character starts the field's text, so an escaped blank is kept, and so are the
      // blanks after it.
      leadingBlanks = false;
    } else if (c == L'\n' || c == L'\r') {
      continue;
    } else if (leadingBlanks && (c == L' ' || c == L'\t')) {
      continue;
    } else {
      leadingBlanks = false;
      buffer += c;
    }
  }
  // A record that no "," was read for holds nothing.
  if (field == 0) result.pop_back();
  return result;
}
