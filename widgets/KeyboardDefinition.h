#ifndef VANTREL_KEYBOARDDEFINITION_H
#define VANTREL_KEYBOARDDEFINITION_H

#include <Keycodes.h>

#include <set>
#include <string>
#include <vector>

// One key of an on-screen keyboard layout.
struct KeyDefinition {
  wchar_t character;
  // 0 where the key has none.
  wchar_t shiftedCharacter;
  irr::EKEY_CODE keyCode;
  // In key units.
  double width;
  // Relative to the program's home; empty for a key that shows its characters.
  std::string image;
};

// An on-screen keyboard layout: the rows of keys, top row first, within columnCount key units and
// an empty strip of sideMargin units on either side.
struct KeyboardDefinition {
  int columnCount;
  double sideMargin;
  // The edit-box kinds for which this keyboard is the preferred input method.
  std::set<int> preferredInputKinds;
  std::vector<std::vector<KeyDefinition>> rows;
};

#endif
