#include "focusTargetBox.h"

#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <initializer_list>

using namespace irr;

namespace {

SEvent key(EKEY_CODE code, wchar_t character, bool pressed, bool control) {
  SEvent event;
  event.EventType = EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = code;
  event.KeyInput.Char = character;
  event.KeyInput.PressedDown = pressed;
  event.KeyInput.Control = control;
  event.KeyInput.Shift = false;
  return event;
}

}  // namespace

void focusTargetBox(IrrlichtDevice* device, gui::IGUIElement* element) {
  if (!device || !element) return;
  device->getGUIEnvironment()->setFocus(element);
  // Through the device, as typed keys come: the program's receiver sees them (its key states stay
  // true) and passes them on to the focused element at once.
  for (const SEvent& event : {key(KEY_END, 0, true, false), key(KEY_END, 0, false, false),
                              key(KEY_KEY_A, L'a', true, true), key(KEY_KEY_A, L'a', false, true)})
    device->postEventFromUser(event);
}
