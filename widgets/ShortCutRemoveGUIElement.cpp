#include "ShortCutRemoveGUIElement.h"

using namespace irr;

ShortCutRemoveGUIElement::ShortCutRemoveGUIElement(gui::IGUIEnvironment* environment, IShortcutBindings* owner,
                                                   gui::IGUIElement* boundButton)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, boundButton, -1, core::rect<s32>(0, 0, 0, 0)),
      manager(owner),
      button(boundButton) {
  // The engine makes every element at least one pixel big; hidden, the guard can neither be hit
  // by the pointer nor cover anything.
  setVisible(false);
}

ShortCutRemoveGUIElement::~ShortCutRemoveGUIElement() {
  if (manager) manager->removeShortcutsGeneric(button);
}
