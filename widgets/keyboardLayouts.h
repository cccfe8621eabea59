#ifndef VANTREL_KEYBOARDLAYOUTS_H
#define VANTREL_KEYBOARDLAYOUTS_H

#include "KeyboardDefinition.h"

#include <vector>

// The program's two on-screen keyboards, in this order: the alphanumeric keyboard (plain,
// multi-line and destination boxes) and the numeric keypad (integer and decimal boxes).
enum KeyboardLayoutIndex { ALPHANUMERIC_KEYBOARD = 0, NUMERIC_KEYPAD = 1 };

std::vector<KeyboardDefinition> makeDefaultKeyboardLayouts();

// The layouts every text input system is made with; only the keypad's side margin changes after
// start-up (see setKeypadOrientation).
extern std::vector<KeyboardDefinition> keyBoardDefs;

// The keypad spans 6 key units in portrait and 8 in landscape.
void setKeypadOrientation(std::vector<KeyboardDefinition>& layouts, bool portrait);

#endif
