#ifndef VANTREL_TRACKGUIELEMENT_H
#define VANTREL_TRACKGUIELEMENT_H

#include "ITrackedScreen.h"

#include <IGUIElement.h>

#include <string>

class AppTracker;

// An invisible child of a screen that tells the usage tracker whenever the screen is drawn, that is
// while it and all its parents are shown; the screen's trail in the statistics names it then.
class TrackGUIElement : public irr::gui::IGUIElement, public ITrackedScreen {
 public:
  // Registers the element's drawing under the name; a null element is ignored. The element holds
  // the tracker element from then on.
  static TrackGUIElement* attach(AppTracker& tracker, irr::gui::IGUIEnvironment* environment,
                                 irr::gui::IGUIElement* element, const std::string& name);
  ~TrackGUIElement() override;

  void draw() override;
  const std::string& getTrackName() const override { return trackName; }
  void detachFromTracker() override;

 private:
  TrackGUIElement(AppTracker* tracker, irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                  std::string name);

  AppTracker* tracker;
  std::string trackName;
};

#endif
