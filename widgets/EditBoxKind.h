#ifndef VANTREL_EDITBOXKIND_H
#define VANTREL_EDITBOXKIND_H

// The kind of text an edit box takes, carried as its engine element id (layouts set it from their
// "EditType" key). It chooses the input method, the character filter, what a tap selects and
// whether Enter ends editing.
enum EditBoxKind {
  INT_EDIT = -1,
  DOUBLE_EDIT = -2,
  STRING_EDIT = -3,
  NO_EDIT = -4,
  MULTILINE_STRING_EDIT = -5,
  DESTINATION_EDIT = -6,
  TERMINAL_EDIT = -7,
};

#endif
