#ifndef VANTREL_IMISSIONCONTROLSCREEN_H
#define VANTREL_IMISSIONCONTROLSCREEN_H

// The open control screen of the searchlight, as the mission computer client reaches it.
class IMissionControlScreen {
 public:
  virtual ~IMissionControlScreen() = default;
  // The light button shows whether the light is on (bit 1 of the reported state).
  virtual void applyLightInState(unsigned state) = 0;
  // Removes the screen; the object is gone afterwards.
  virtual void close() = 0;
};

#endif
