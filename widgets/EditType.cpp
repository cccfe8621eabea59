/*
 * Matches the exact, case-sensitive name against a small table; STRING_EDIT needs no entry because
 * it is the result when nothing matches.
 */
#include "EditType.h"

#include <utility>

EditType editTypeFromName(const std::string& name) {
  static const std::pair<const char*, EditType> names[] = {
      {"INT_EDIT", INT_EDIT},
      {"DOUBLE_EDIT", DOUBLE_EDIT},
      {"NO_EDIT", NO_EDIT},
      {"MULTILINE_STRING_EDIT", MULTILINE_STRING_EDIT},
      {"DESTINATION_EDIT", DESTINATION_EDIT},
      {"TERMINAL_EDIT", TERMINAL_EDIT},
  };
  for (const auto& entry : names)
    if (name == entry.first) return entry.second;
  return STRING_EDIT;
}
