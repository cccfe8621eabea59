/*
 * Turns a setup descriptor into form rows, and splits a row's default text into choices or colour
 * components.
 */
#include "SetupDescriptor.h"

#include "cfgRecords.h"
#include "utf8.h"

std::vector<SetupDescriptor::Row> SetupDescriptor::parse(const std::wstring& descriptor) {
  std::vector<Row> rows;
  // Each record has exactly four fields, so the indexes below are in range; a missing type name is
  // empty and gives NOT_EDITABLE.
  for (const std::vector<std::wstring>& record : parseCfgRecords(descriptor, 4)) {
    Row row;
    row.key = convertWStringToUtf8String(record[0]);
    row.label = record[1];
    row.defaultText = convertWStringToUtf8String(record[2]);
    row.type = SetupValueType::fromName(record[3]);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> SetupDescriptor::choices(const std::string& defaultText) {
  // Starting with one piece makes empty text give one empty choice; "a;b;" gives "a", "b" and "".
  std::vector<std::string> pieces(1);
  for (const char c : defaultText) {
    if (c == ';') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::vector<std::string> SetupDescriptor::colorComponents(const std::string& defaultText) {
  std::vector<std::string> components(1);
  for (const char c : defaultText) {
    if (c != ',') {
      components.back() += c;
    } else if (components.size() == 4) {
      // The fourth comma ends the split: "1,2,3,4,5" gives 1 to 4 and drops the 5.
      break;
    } else {
      components.emplace_back();
    }
  }
  return components;
}
