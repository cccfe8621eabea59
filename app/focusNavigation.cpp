/*
 * Picks the next or previous element for the keyboard focus by walking the GUI tree. The forward
 * search tries the later siblings with their contents, then the parent, and climbs until it meets
 * a window or the root, where it starts again with the first acceptable element inside. The
 * backward search has no walk of its own: it repeats forward steps until an element comes up
 * twice. The searches sort the children of windows and of the root as they pass, so a mere lookup
 * can change the drawing order.
 */
#include "focusNavigation.h"

#include <IGUIElement.h>
#include <IGUIEnvironment.h>

#include <cstdlib>
#include <set>
#include <vector>

using namespace irr;
using namespace irr::gui;

namespace {

// The top of the element's tree: the GUI root for every element attached to the GUI.
IGUIElement* rootOf(IGUIElement* element) {
  while (element->getParent()) element = element->getParent();
  return element;
}

// The search starts at the parent, so an element is not its own ancestor; isAcceptableFocus
// therefore refuses the root itself.
bool hasAncestor(const IGUIElement* element, const IGUIElement* ancestor) {
  for (const IGUIElement* e = element->getParent(); e; e = e->getParent()) {
    if (e == ancestor) return true;
  }
  return false;
}

bool isFocusableType(EGUI_ELEMENT_TYPE type) {
  return type == EGUIET_BUTTON || type == EGUIET_CHECK_BOX || type == EGUIET_COMBO_BOX || type == EGUIET_EDIT_BOX ||
         type == EGUIET_LIST_BOX;
}

// The buttons of a list box's scroll bar lie two levels below the list box, which is why the
// grandparent is tested and not the parent.
bool isInsideListBox(const IGUIElement* element) {
  const IGUIElement* parent = element->getParent();
  const IGUIElement* grandparent = parent ? parent->getParent() : nullptr;
  return grandparent && grandparent->getType() == EGUIET_LIST_BOX;
}

bool overlapsEveryAncestor(const IGUIElement* element) {
  const core::rect<s32>& own = element->getAbsolutePosition();
  for (const IGUIElement* e = element->getParent(); e; e = e->getParent()) {
    const core::rect<s32>& outer = e->getAbsolutePosition();
    // The comparisons are strict, so rectangles that merely touch do not overlap: an element whose
    // top is 100 is outside a container whose bottom is 100.
    if (!(outer.LowerRightCorner.X > own.UpperLeftCorner.X && outer.UpperLeftCorner.X < own.LowerRightCorner.X &&
          outer.LowerRightCorner.Y > own.UpperLeftCorner.Y && outer.UpperLeftCorner.Y < own.LowerRightCorner.Y)) {
      return false;
    }
  }
  return true;
}

bool isReadingContainer(const IGUIElement* element) {
  return element->getType() == EGUIET_WINDOW || element->getParent() == nullptr;
}

bool isOpen(IGUIElement* element) { return element->isVisible() && element->isEnabled(); }

// The comparison tolerates small differences, so it is no strict weak order: an insertion that
// places each child before the first one it precedes keeps the result well defined.
std::vector<IGUIElement*> readingOrder(const core::list<IGUIElement*>& children) {
  GUIElementComparator before;
  std::vector<IGUIElement*> sorted;
  for (IGUIElement* child : children) {
    auto it = sorted.begin();
    while (it != sorted.end() && !before(child, *it)) ++it;
    sorted.insert(it, child);
  }
  return sorted;
}

bool isInReadingOrder(const core::list<IGUIElement*>& children) {
  GUIElementComparator before;
  const IGUIElement* previous = nullptr;
  for (const IGUIElement* child : children) {
    // Neighbours that precede each other in neither direction count as ordered, so elements at the
    // same position cause no reordering.
    if (previous && before(child, previous)) return false;
    previous = child;
  }
  return true;
}

}  // namespace

bool GUIElementComparator::operator()(const IGUIElement* a, const IGUIElement* b) const {
  const core::rect<s32>& ra = a->getRelativePosition();
  const core::rect<s32>& rb = b->getRelativePosition();
  const s32 topA = ra.UpperLeftCorner.Y;
  const s32 topB = rb.UpperLeftCorner.Y;
  // Tops 10 and 12 share a line and X decides, but 10 comes before 13 whatever X is. The sharing
  // does not carry over: 10 and 12 share a line, 12 and 14 too, yet 10 and 14 do not.
  if (topB > topA + 2) return true;
  if (std::abs(topA - topB) <= 2) return ra.UpperLeftCorner.X < rb.UpperLeftCorner.X;
  return false;
}

bool isTrulyVisible(const IGUIElement* element) {
  for (const IGUIElement* e = element; e; e = e->getParent()) {
    if (!e->isVisible()) return false;
  }
  return true;
}

bool isAcceptableFocus(IGUIElement* element, IGUIElement* root) {
  if (!element || isInsideListBox(element)) return false;
  if (!isTrulyVisible(element) || !element->isEnabled()) return false;
  if (!isFocusableType(element->getType())) return false;
  return overlapsEveryAncestor(element) && hasAncestor(element, root);
}

IGUIElement* getTrueFocus(IGUIEnvironment* environment) {
  IGUIElement* focus = environment->getFocus();
  if (!focus || !isTrulyVisible(focus) || !focus->getParent()) return nullptr;
  return hasAncestor(focus, environment->getRootGUIElement()) ? focus : nullptr;
}

void sortChildrenIntoReadingOrder(IGUIElement* element) {
  if (!isReadingContainer(element) || isInReadingOrder(element->getChildren())) return;
  // bringToFront moves a child to the end of its parent's list, so doing it for each child in
  // reading order leaves the whole list in that order. The loop runs over a separate vector
  // because the child list changes meanwhile.
  for (IGUIElement* child : readingOrder(element->getChildren())) element->bringToFront(child);
}

IGUIElement* findFirstAcceptableElement(IGUIElement* element) {
  sortChildrenIntoReadingOrder(element);
  IGUIElement* root = rootOf(element);
  for (IGUIElement* child : element->getChildren()) {
    if (isAcceptableFocus(child, root)) return child;
    // A hidden or disabled child is skipped with everything inside it.
    if (!isOpen(child)) continue;
    if (IGUIElement* hit = findFirstAcceptableElement(child)) return hit;
  }
  return nullptr;
}

FocusCandidate findDeepestAcceptableElement(IGUIElement* element) {
  sortChildrenIntoReadingOrder(element);
  FocusCandidate best;
  if (isAcceptableFocus(element, rootOf(element))) best.element = element;
  if (!isOpen(element)) return best;
  for (IGUIElement* child : element->getChildren()) {
    const FocusCandidate found = findDeepestAcceptableElement(child);
    // depth counts levels below the searched element. With >=, a child at depth 0 replaces the
    // element itself and raises best.depth to 1; a second child at depth 0 then loses, while one
    // holding a hit at depth 1 wins and raises it to 2.
    if (found.element && found.depth >= best.depth) {
      best.element = found.element;
      best.depth = found.depth + 1;
    }
  }
  return best;
}

IGUIElement* findNextAcceptableElement(IGUIElement* element) {
  while (element) {
    IGUIElement* parent = element->getParent();
    // The climb ends here and wraps around, so focus stays within the enclosing window; an element
    // that is the only acceptable one there gets itself back.
    if (element->getType() == EGUIET_WINDOW || !parent) {
      if (isAcceptableFocus(element, rootOf(element))) return element;
      return isOpen(element) ? findFirstAcceptableElement(element) : nullptr;
    }
    sortChildrenIntoReadingOrder(parent);
    const core::list<IGUIElement*>& siblings = parent->getChildren();
    bool after = false;
    for (IGUIElement* sibling : siblings) {
      if (after) {
        if (IGUIElement* hit = findDeepestAcceptableElement(sibling).element) return hit;
      }
      // Set after the test above, so the search begins with the sibling behind the element and not
      // with the element itself.
      after = after || sibling == element;
    }
    if (isAcceptableFocus(parent, rootOf(parent))) return parent;
    element = parent;
  }
  return nullptr;
}

IGUIElement* findPreviousAcceptableElement(IGUIElement* element) {
  std::set<IGUIElement*> visited{element};
  IGUIElement* last = element;
  for (IGUIElement* next = findNextAcceptableElement(element); next; next = findNextAcceptableElement(next)) {
    // In a circle A, B, C the steps from A give B, C and A again; A is already in the set, so the
    // last new element, C, is the answer. The set also bounds the loop, as each further step needs
    // an element not seen before.
    if (!visited.insert(next).second) return last;
    last = next;
  }
  return nullptr;
}
