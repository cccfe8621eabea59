#ifndef VANTREL_SHORTCUTREMOVEGUIELEMENT_H
#define VANTREL_SHORTCUTREMOVEGUIELEMENT_H

#include "IShortcutBindings.h"

#include <IGUIElement.h>

// The guard of one shortcut binding: a hidden child of the bound button that takes the button's
// bindings away when the button is destroyed with it.
class ShortCutRemoveGUIElement : public irr::gui::IGUIElement {
 public:
  ShortCutRemoveGUIElement(irr::gui::IGUIEnvironment* environment, IShortcutBindings* manager,
                           irr::gui::IGUIElement* button);
  ~ShortCutRemoveGUIElement() override;
  ShortCutRemoveGUIElement(const ShortCutRemoveGUIElement&) = delete;
  ShortCutRemoveGUIElement& operator=(const ShortCutRemoveGUIElement&) = delete;

  // After this the guard never calls the manager.
  void detach() { manager = nullptr; }
  bool isAttached() const { return manager != nullptr; }

 private:
  IShortcutBindings* manager;
  irr::gui::IGUIElement* button;
};

#endif
