#ifndef VANTREL_FOCUSNAVIGATION_H
#define VANTREL_FOCUSNAVIGATION_H

// Moving the keyboard focus through the operable elements of the screen in reading order, for the
// rotary knob of the hardware input box.

namespace irr {
namespace gui {
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
}  // namespace irr

// Reading order of sibling elements: the higher one first; tops within 2 pixels count as one line,
// read left to right.
struct GUIElementComparator {
  bool operator()(const irr::gui::IGUIElement* a, const irr::gui::IGUIElement* b) const;
};

struct FocusCandidate {
  irr::gui::IGUIElement* element = nullptr;
  int depth = 0;
};

// The element itself and every ancestor are visible.
bool isTrulyVisible(const irr::gui::IGUIElement* element);
// A visible, enabled button, check box, combo box, edit box or list box below root that is not
// part of a list box's scroll bar and not scrolled fully out of any container.
bool isAcceptableFocus(irr::gui::IGUIElement* element, irr::gui::IGUIElement* root);
// The focused element when it is truly visible and attached to the GUI tree; else null.
irr::gui::IGUIElement* getTrueFocus(irr::gui::IGUIEnvironment* environment);

// Puts the children of a window or of the root into reading order (which is also their drawing
// order); children already in order are left as they are.
void sortChildrenIntoReadingOrder(irr::gui::IGUIElement* element);

// The searches below accept elements with the environment's root as root.
irr::gui::IGUIElement* findFirstAcceptableElement(irr::gui::IGUIElement* element);
// The most deeply nested acceptable element; the first in child order among equally deep ones.
FocusCandidate findDeepestAcceptableElement(irr::gui::IGUIElement* element);
// The next acceptable element after this one, climbing out of containers and wrapping around at
// the enclosing window (or the root).
irr::gui::IGUIElement* findNextAcceptableElement(irr::gui::IGUIElement* element);
// The element whose next is this one, or null.
irr::gui::IGUIElement* findPreviousAcceptableElement(irr::gui::IGUIElement* element);

#endif
