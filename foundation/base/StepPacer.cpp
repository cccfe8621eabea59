#include "StepPacer.h"

#include "redrawRequest.h"
#include "timing.h"

StepPacer::StepPacer(uint32_t stepMs) : stepMs(stepMs), lastMs(static_cast<uint32_t>(getMilliSecs())) {}

void StepPacer::pace() {
  // Unsigned difference: right across the wrap of the 32-bit millisecond count.
  const uint32_t elapsed = static_cast<uint32_t>(getMilliSecs()) - lastMs;
  if (elapsed < stepMs) delay(stepMs - elapsed);
  lastMs = static_cast<uint32_t>(getMilliSecs());
  // Not counted into the pass: whatever ends the sleep is handled at once.
  sleepWhileNothingToDo(loopPollsInput() ? idleStepMs : stillStepMs);
}
