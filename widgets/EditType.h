#ifndef VANTREL_EDITTYPE_H
#define VANTREL_EDITTYPE_H

#include <string>

// The kind of input an edit box takes. A layout's edit box carries it as its engine id, from which
// text input chooses its character check and input method.
enum EditType : int {
  INT_EDIT = -1,
  DOUBLE_EDIT = -2,
  STRING_EDIT = -3,
  NO_EDIT = -4,
  MULTILINE_STRING_EDIT = -5,
  DESTINATION_EDIT = -6,
  TERMINAL_EDIT = -7,
};

// The kind a layout names by the enumerator's text; any other name (or none) is STRING_EDIT.
EditType editTypeFromName(const std::string& name);

#endif
