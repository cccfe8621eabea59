/*
 * Maps value kinds to their names and back through one table, whose order must match the enum.
 */
#include "SetupValueType.h"

namespace {

// By value: the index is the kind.
const std::wstring valueTypeStr[SetupValueType::count] = {L"INT",          L"DOUBLE", L"STRING",    L"BOOLEAN",
                                                          L"NOT_EDITABLE", L"ONE_OF", L"COLOR_RGB", L"COLOR_RGBA"};

}  // namespace

SetupValueType::Value SetupValueType::fromName(const std::wstring& name) {
  for (int i = 0; i < count; ++i)
    if (valueTypeStr[i] == name) return static_cast<Value>(i);
  return NOT_EDITABLE;
}

const std::wstring& SetupValueType::nameOf(Value value) {
  const int index = static_cast<int>(value);
  // A value cast from a number outside 0 to 7 gets the name of NOT_EDITABLE instead of indexing
  // past the table.
  return valueTypeStr[index >= 0 && index < count ? index : static_cast<int>(NOT_EDITABLE)];
}
