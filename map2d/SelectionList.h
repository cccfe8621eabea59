#ifndef VANTREL_SELECTIONLIST_H
#define VANTREL_SELECTIONLIST_H

#include <IEventReceiver.h>
#include <rect.h>
#include <vector2d.h>

#include <vector>

// The list of the elements under the crosshair, shown beside it while the map is moved freely:
// a press and release on a row chooses it, a press dragged vertically scrolls the list instead.
// The rows are those the frame last drew, in screen pixels. Main thread only.
class SelectionList {
 public:
  enum State { IDLE = 0, PRESSED = 1, SCROLLING = 2 };

  // A new element at the chosen row starts its list unscrolled.
  void followSelection(const std::vector<int>& selection, unsigned selectedIndex);
  // A mouse event after the pointer handled it. viewMode: the map's after the pointer;
  // selectOffset: the row chosen in the selection, set when a row is chosen.
  void processMouse(const irr::SEvent::SMouseInput& mouse, int viewMode, int screenHeight,
                    const std::vector<int>& selection, int& selectOffset);
  // The first row containing the point (edges included), or -1.
  int getSelectOffsetFromMouseInRectList(irr::core::vector2d<int> point) const;
  // Whether the point lies in the box from the first row's top-left to the last row's
  // bottom-right corner (edges included); a press there does not pan the map.
  bool isOver(irr::core::vector2d<int> point) const;

  std::vector<irr::core::rect<int>> selectionListRows;
  int listState = IDLE;
  int listPressAnchor = 0;
  // Never above 0: the list only moves up from where it starts.
  int listScroll = 0;
  // The element whose list the scroll belongs to.
  int listElement = -999999999;
};

#endif
