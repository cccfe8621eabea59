#ifndef VANTREL_STEPPACER_H
#define VANTREL_STEPPACER_H

#include <cstdint>

// Holds a loop to a shortest pass, so a loop that has nothing to do sleeps instead of spinning:
// pace() sleeps for what is left of the pass since the previous pace() (at most one whole pass).
// A slow pass is not made up later.
class StepPacer {
 public:
  // The pass of the main loop and of every modal loop: about 27 passes a second.
  static constexpr uint32_t screenStepMs = 36;

  explicit StepPacer(uint32_t stepMs = screenStepMs);

  void pace();

 private:
  uint32_t stepMs;
  uint32_t lastMs;
};

#endif
