/*
 * Builds the two on-screen keyboards as plain data: small helpers make single keys, two builders
 * arrange them in rows, and the result fills the shared list during static initialisation. Each
 * layout holds its width in key units, a side margin, the edit types it serves and its rows.
 */
#include "keyboardLayouts.h"

#include "EditType.h"

using namespace irr;

namespace {

KeyDefinition key(wchar_t character, wchar_t shifted, EKEY_CODE code) { return {character, shifted, code, 1.0, ""}; }

// Valid for L'0' to L'9' only, as the code is found by offset: L'7' gives KEY_KEY_0 + 7, which is
// KEY_KEY_7.
KeyDefinition digit(wchar_t character, wchar_t shifted) {
  return key(character, shifted, static_cast<EKEY_CODE>(KEY_KEY_0 + (character - L'0')));
}

// A letter key carries the code of its capital.
KeyDefinition letter(wchar_t character) {
  const wchar_t capital = static_cast<wchar_t>(character - L'a' + L'A');
  return key(character, capital, static_cast<EKEY_CODE>(KEY_KEY_A + (character - L'a')));
}

std::vector<KeyDefinition> letters(const wchar_t* characters) {
  std::vector<KeyDefinition> row;
  for (const wchar_t* c = characters; *c; ++c) row.push_back(letter(*c));
  return row;
}

// These constants must stay above keyBoardDefs: objects in one source file are initialised in
// order of definition, and the layouts copy these keys while that list is built.
const KeyDefinition shiftKey{0, 0, KEY_SHIFT, 1.0, "media/shift.png"};
const KeyDefinition leftKey{0, 0, KEY_LEFT, 1.0, "media/arrow_left.png"};
const KeyDefinition rightKey{0, 0, KEY_RIGHT, 1.0, "media/arrow_right.png"};
const KeyDefinition spaceKey{L' ', L' ', KEY_SPACE, 4.0, "media/alpha_dot.png"};
const KeyDefinition backspaceKey{8, 8, KEY_BACK, 1.0, "media/backspace.png"};

KeyDefinition enterKey(double width) { return {1, 1, KEY_RETURN, width, "media/enter.png"}; }

KeyboardDefinition alphanumericKeyboard() {
  std::vector<KeyDefinition> row3 = letters(L"asdfghjkl");
  row3.push_back(key(L'=', L'+', KEY_ADD));
  std::vector<KeyDefinition> row4 = letters(L"zxcvbnm");
  row4.push_back(key(L',', L';', KEY_COMMA));
  row4.push_back(key(L'.', L':', KEY_PERIOD));
  row4.push_back(key(L'-', L'_', KEY_MINUS));
  // Each row adds up to the 10 units given here; the last one is 1 + 1 + 1 + 4 + 2 + 1.
  return {10,
          0.0,
          {STRING_EDIT, MULTILINE_STRING_EDIT, DESTINATION_EDIT},
          {{digit(L'1', L'!'), digit(L'2', L'@'), digit(L'3', L'#'), digit(L'4', L'$'), digit(L'5', L'/'),
            digit(L'6', L'^'), digit(L'7', L'&'), digit(L'8', L'*'), digit(L'9', L'('), digit(L'0', L')')},
           letters(L"qwertyuiop"),
           row3,
           row4,
           {shiftKey, leftKey, rightKey, spaceKey, enterKey(2.0), backspaceKey}}};
}

// Four key units plus a margin of 2.0 on both sides make 8, the landscape width, so portrait needs
// a call of setKeypadOrientation.
KeyboardDefinition numericKeypad() {
  return {4,
          2.0,
          {INT_EDIT, DOUBLE_EDIT},
          {{digit(L'7', 0), digit(L'8', 0), digit(L'9', 0), backspaceKey},
           {digit(L'4', 0), digit(L'5', 0), digit(L'6', 0), key(L'-', 0, KEY_MINUS)},
           {digit(L'1', 0), digit(L'2', 0), digit(L'3', 0), enterKey(1.0)},
           {key(L'.', 0, KEY_PERIOD), digit(L'0', 0), leftKey, rightKey}}};
}

}  // namespace

std::vector<KeyboardDefinition> makeDefaultKeyboardLayouts() { return {alphanumericKeyboard(), numericKeypad()}; }

std::vector<KeyboardDefinition> keyBoardDefs = makeDefaultKeyboardLayouts();

void setKeypadOrientation(std::vector<KeyboardDefinition>& layouts, bool portrait) {
  // A list without a second layout is left alone, since indexing it would read past its end.
  if (layouts.size() <= NUMERIC_KEYPAD) return;
  layouts[NUMERIC_KEYPAD].sideMargin = portrait ? 1.0 : 2.0;
}
