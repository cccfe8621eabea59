#ifndef VANTREL_ITRACKEDSCREEN_H
#define VANTREL_ITRACKEDSCREEN_H

#include <string>

// A screen whose showing the usage tracker records in its trail of screens. The screen tells the
// tracker when it is drawn and when it goes; a tracker that goes first detaches it.
class ITrackedScreen {
 public:
  virtual ~ITrackedScreen() = default;
  virtual const std::string& getTrackName() const = 0;
  // The tracker is going: forget it and leave the screen.
  virtual void detachFromTracker() = 0;
};

#endif
