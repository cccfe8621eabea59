/*
 * Logs the name of the requested screen as UTF-8 and puts the same name at the front of a centred
 * message box's text.
 */
#include "PlaceholderMenuDestinations.h"

#include "CMBox.h"
#include "diagnostics.h"
#include "utf8.h"

void PlaceholderMenuDestinations::notAvailable(const std::wstring& what) {
  diag("Main menu: %s is not available yet\n", convertWStringToUtf8String(what).c_str());
  new CMBox(device, what + L" is not available yet in this version of Vantrel.", 0.75f, 0.75f, L"OK", nullptr, -1,
            -1, true, irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
}
