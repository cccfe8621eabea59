#ifndef VANTREL_ISCROLLABLE_H
#define VANTREL_ISCROLLABLE_H

#include <irrTypes.h>

class ScrollBar;

// Something a scroll bar scrolls. Linking either side links both; a destroyed side leaves the
// other unlinked.
class IScrollable {
 public:
  virtual ~IScrollable();

  // bar must not be null.
  virtual void linkToScrollBar(ScrollBar* bar);
  virtual void unlinkScrollBar();
  // The linked bar's position changed; read it from the bar.
  virtual void OnScrollBarChanged(ScrollBar* bar) = 0;
  // One wheel notch, as a fraction of the scroll position.
  virtual irr::f32 getScrollStepSize() = 0;
  // Whether there is anything to scroll.
  virtual bool isTrulyScrollable() = 0;

  ScrollBar* getLinkedScrollBar() const { return linkedBar; }

 protected:
  ScrollBar* linkedBar = nullptr;
};

#endif
