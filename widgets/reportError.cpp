/*
 * Logs the text as UTF-8 with a line end, then opens the message box and returns it.
 */
#include "reportError.h"

#include "CMBox.h"
#include "diagnostics.h"
#include "utf8.h"

CMBox* reportError(irr::IrrlichtDevice* device, const std::wstring& text) {
  diagText(convertWStringToUtf8String(text) + "\n");
  return new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, irr::gui::EGUIA_CENTER,
                   irr::gui::EGUIA_CENTER);
}
