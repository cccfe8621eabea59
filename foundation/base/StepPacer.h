#ifndef VANTREL_STEPPACER_H
#define VANTREL_STEPPACER_H

#include <cstdint>

// Holds a loop to a shortest pass, so a loop that has nothing to do sleeps instead of spinning:
// pace() sleeps for what is left of the pass since the previous pace() (at most one whole pass).
// A slow pass is not made up later. Where nothing is to be drawn it then sleeps on until input or a
// redraw request comes, or a long pass ends (redrawRequest.h), so a still screen wakes the loop
// only a few times a second while something polls for input, and once a second otherwise.
class StepPacer {
 public:
  // The pass of the main loop and of every modal loop: about 27 passes a second.
  static constexpr uint32_t screenStepMs = 36;
  // The longest sleep of a loop with nothing to do while something polls for input: what the loop
  // polls (sensors, serial links) is read at least this often. Only the first value after a still
  // spell waits for it: new values ask for a redraw, and the loop keeps its pass while they come.
  static constexpr uint32_t idleStepMs = 200;
  // The longest sleep of a loop with nothing to do when nothing polls for input: what changes with
  // the time alone and is only looked at in a pass (battery state, a sensor's age) is looked at
  // this often.
  static constexpr uint32_t stillStepMs = 1000;

  explicit StepPacer(uint32_t stepMs = screenStepMs);

  void pace();

 private:
  uint32_t stepMs;
  uint32_t lastMs;
};

#endif
