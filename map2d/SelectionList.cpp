/*
 * Sorts mouse events into choosing a row and scrolling the list with a small state machine: a
 * press on a row leads from IDLE to PRESSED, a long enough move on to SCROLLING, and letting go
 * back to IDLE. Hits are tested against selectionListRows, so those rectangles must match what is
 * on screen. The scroll belongs to one element, and followSelection clears it when another takes
 * its place.
 */
#include "SelectionList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A press moved this share of the screen height scrolls the list instead of choosing a row.
constexpr double SCROLL_SHARE = 0.02;

bool containsWithEdges(const irr::core::rect<int>& box, irr::core::vector2d<int> point) {
  return box.UpperLeftCorner.X <= point.X && point.X <= box.LowerRightCorner.X && box.UpperLeftCorner.Y <= point.Y &&
         point.Y <= box.LowerRightCorner.Y;
}

}  // namespace

void SelectionList::followSelection(const std::vector<int>& selection, unsigned selectedIndex) {
  if (selection.empty()) return;
  const int element = selection[selectedIndex % selection.size()];
  if (listElement == element) return;
  listScroll = 0;
  listElement = element;
}

void SelectionList::processMouse(const irr::SEvent::SMouseInput& mouse, int viewMode, int screenHeight,
                                 const std::vector<int>& selection, int& selectOffset) {
  if (viewMode != 0) {
    listState = IDLE;
    return;
  }
  const irr::core::vector2d<int> point(mouse.X, mouse.Y);
  const bool held = (mouse.ButtonStates & irr::EMBSM_LEFT) && mouse.Event != irr::EMIE_LMOUSE_LEFT_UP;
  if (listState == IDLE) {
    if (mouse.Event != irr::EMIE_LMOUSE_PRESSED_DOWN || getSelectOffsetFromMouseInRectList(point) < 0) return;
    listState = PRESSED;
    // With the scroll taken off, mouse.Y minus the anchor is the new scroll: a press at 300 with
    // scroll -40 anchors at 340, and a drag to 280 gives -60.
    listPressAnchor = mouse.Y - listScroll;
  } else if (listState == PRESSED) {
    if (held) {
      if (mouse.Event == irr::EMIE_MOUSE_MOVED && std::abs(listPressAnchor - mouse.Y) > SCROLL_SHARE * screenHeight) {
        listState = SCROLLING;
      }
      return;
    }
    const int row = getSelectOffsetFromMouseInRectList(point);
    if (row >= 0) {
      selectOffset = row;
      // Recorded here so that followSelection sees no change for the chosen element and leaves the
      // scroll alone.
      if (!selection.empty()) listElement = selection[row % selection.size()];
    }
    listState = IDLE;
  } else if (held) {
    if (mouse.Event == irr::EMIE_MOUSE_MOVED) listScroll = std::min(0, mouse.Y - listPressAnchor);
  } else {
    listState = IDLE;
  }
}

int SelectionList::getSelectOffsetFromMouseInRectList(irr::core::vector2d<int> point) const {
  for (size_t i = 0; i < selectionListRows.size(); ++i) {
    if (containsWithEdges(selectionListRows[i], point)) return static_cast<int>(i);
  }
  return -1;
}

bool SelectionList::isOver(irr::core::vector2d<int> point) const {
  if (selectionListRows.empty()) return false;
  const irr::core::rect<int> box(selectionListRows.front().UpperLeftCorner, selectionListRows.back().LowerRightCorner);
  return containsWithEdges(box, point);
}
