/*
 * Passes each draw of a screen on to the tracker through a child element, and reports that child's
 * end. After detachFromTracker() the tracker pointer is null, so drawing and destruction report
 * nothing.
 */
#include "TrackGUIElement.h"

#include "AppTracker.h"

TrackGUIElement::TrackGUIElement(AppTracker* tracker, irr::gui::IGUIEnvironment* environment,
                                 irr::gui::IGUIElement* parent, std::string name)
    : irr::gui::IGUIElement(irr::gui::EGUIET_ELEMENT, environment, parent, -1, irr::core::recti(0, 0, 1, 1)),
      tracker(tracker),
      trackName(std::move(name)) {}

TrackGUIElement* TrackGUIElement::attach(AppTracker& tracker, irr::gui::IGUIEnvironment* environment,
                                         irr::gui::IGUIElement* element, const std::string& name) {
  if (!element) return nullptr;
  auto* screen = new TrackGUIElement(&tracker, environment, element, name);
  // The tracked element holds the only reference.
  screen->drop();
  tracker.addScreenTracker(screen);
  return screen;
}

TrackGUIElement::~TrackGUIElement() {
  if (tracker) tracker->screenGone(this);
}

void TrackGUIElement::draw() {
  if (tracker) tracker->screenDrawn(this);
}

void TrackGUIElement::detachFromTracker() {
  // Cleared first, because remove() can destroy this element at once and the destructor would
  // otherwise call back into the tracker.
  tracker = nullptr;
  // Leaving the parent releases this element.
  remove();
}
