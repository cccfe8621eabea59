#ifndef VANTREL_SETUPVALUETYPE_H
#define VANTREL_SETUPVALUETYPE_H

#include <string>

// The kind of value a row of a setup descriptor edits, named by the fourth field of its record.
struct SetupValueType {
  enum Value : int { INT = 0, DOUBLE = 1, STRING = 2, BOOLEAN = 3, NOT_EDITABLE = 4, ONE_OF = 5, COLOR_RGB = 6,
                     COLOR_RGBA = 7 };
  static constexpr int count = 8;

  // The kind whose name equals the field exactly (case counts, nothing is trimmed); NOT_EDITABLE
  // for any other text.
  static Value fromName(const std::wstring& name);
  static const std::wstring& nameOf(Value value);
};

#endif
