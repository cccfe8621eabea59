/*
 * Keeps at most one bar linked to a scrollable and tells the bar of each change.
 */
#include "IScrollable.h"

#include "ScrollBar.h"

IScrollable::~IScrollable() { unlinkScrollBar(); }

void IScrollable::linkToScrollBar(ScrollBar* bar) {
  if (!bar || bar == linkedBar) return;
  // A bar linked before would keep pointing here.
  unlinkScrollBar();
  linkedBar = bar;
  bar->linkToScrollable(this);
}

void IScrollable::unlinkScrollBar() {
  if (!linkedBar) return;
  ScrollBar* bar = linkedBar;
  // Cleared first, so a call back from the bar stops at the check above.
  linkedBar = nullptr;
  bar->unlinkScrollable();
}
