#ifndef VANTREL_ISENSORHUBSTEP_H
#define VANTREL_ISENSORHUBSTEP_H

// The hub's frame step, for a loop that keeps the sensors running while it holds the screen.
class ISensorHubStep {
 public:
  virtual ~ISensorHubStep() = default;
  // Polls the sensors, then refreshes the flight data and what it derives from it.
  virtual void Update() = 0;
};

#endif
