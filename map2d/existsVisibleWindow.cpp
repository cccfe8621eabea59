/*
 * Walks the GUI tree depth first, stops at the first window and does not descend into hidden
 * elements.
 */
#include "existsVisibleWindow.h"

#include <IGUIElement.h>

bool existsVisibleWindow(irr::gui::IGUIElement* element) {
  if (!element || !element->isVisible()) return false;
  if (element->getType() == irr::gui::EGUIET_WINDOW) return true;
  for (irr::gui::IGUIElement* child : element->getChildren()) {
    if (existsVisibleWindow(child)) return true;
  }
  return false;
}
