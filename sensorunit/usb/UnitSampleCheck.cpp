/*
 * Judges each sample against the last accepted one, on a clock that accept advances by the stamps'
 * unsigned difference even when it refuses.
 */
#include "UnitSampleCheck.h"

#include <cmath>

UnitSampleCheck::UnitSampleCheck(int axes_, double minimum_, double maximum_, double maximumRate_,
                                 double minimumStep_, unsigned maximumRejections_)
    : axes(axes_), minimum(minimum_), maximum(maximum_), maximumRate(maximumRate_), minimumStep(minimumStep_),
      maximumRejections(maximumRejections_) {}

bool UnitSampleCheck::plausible(const double* values, double t) const {
  const double dt = t - lastTime;
  if (dt < minimumStep) return false;
  for (int i = 0; i < axes; ++i) {
    if (values[i] < minimum || values[i] > maximum) return false;
    // Written as a negated less-than so that a NaN is refused too.
    if (!(std::fabs(values[i] - last[static_cast<size_t>(i)]) / dt < maximumRate)) return false;
  }
  return true;
}

bool UnitSampleCheck::accept(const double* values, uint32_t rawTimeUs) {
  if (timeBaseStarted) time += static_cast<uint32_t>(rawTimeUs - lastRawTime) * 0.000001;
  timeBaseStarted = true;
  lastRawTime = rawTimeUs;
  // With the default limit of 10, ten refusals in a row let the eleventh sample through, which
  // becomes the new reference.
  if (rejections < maximumRejections && initialised && !plausible(values, time)) {
    ++rejections;
    return false;
  }
  rejections = 0;
  initialised = true;
  for (int i = 0; i < axes; ++i) last[static_cast<size_t>(i)] = values[i];
  lastTime = time;
  return true;
}
