/*
 * Keeps at most one list window open and turns a click on one of its buttons into that button's
 * index. However a list ends, the window pointer and the buttons are cleared together, so a later
 * event cannot match a stale one.
 */
#include "MenuChooser.h"

#include "ChooseFromListDialog.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>

using namespace irr;

void MenuChooser::open(IrrlichtDevice* device, const std::wstring& title, const std::vector<std::wstring>& labels,
                       const std::vector<s32>& styles) {
  close();
  window = createChooseFromListDialog(device, buttons, styles, labels, title, 4, 0, true, true);
}

int MenuChooser::answer(const SEvent::SGUIEvent& event, bool& closed) {
  closed = false;
  if (!window) return -1;
  // The window removed itself when a tap outside closed it.
  if (event.Caller == window && (event.EventType == gui::EGET_MESSAGEBOX_NO || event.EventType == gui::EGET_ELEMENT_CLOSED)) {
    window = nullptr;
    buttons.clear();
    closed = true;
    return -1;
  }
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return -1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (event.Caller != buttons[i]) continue;
    // This empties the buttons, so the search has to end here; i still holds the answer.
    close();
    closed = true;
    return static_cast<int>(i);
  }
  return -1;
}

void MenuChooser::close() {
  if (window) window->remove();
  window = nullptr;
  buttons.clear();
}
