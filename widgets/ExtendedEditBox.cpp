/*
 * Widens the stored default, because the engine's text is made of wchar_t.
 */
#include "ExtendedEditBox.h"

#include "utf8.h"

#include <IGUIElement.h>

void ExtendedEditBox::setDefaults() { getElement()->setText(convertUtf8ToWString(getDefaultValue()).c_str()); }
