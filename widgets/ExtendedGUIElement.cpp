#include "ExtendedGUIElement.h"

#include <IGUIElement.h>

ExtendedGUIElement::ExtendedGUIElement(irr::gui::IGUIElement* element, int visibilityDomain,
                                       const std::string& defaultValue)
    : element(element), visibilityDomain(visibilityDomain), defaultValue(defaultValue) {
  // Held so that removing the dialog's window before deleting its layout frees nothing twice.
  if (element) element->grab();
}

ExtendedGUIElement::~ExtendedGUIElement() {
  if (!element) return;
  element->remove();
  element->drop();
}

void ExtendedGUIElement::releaseElement() {
  if (element) element->drop();
  element = nullptr;
}
