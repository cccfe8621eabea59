/*
 * Divides the progress still to go by a smoothed rate. Readings are measured against the last
 * accepted one, so small steps add up until they pass both limits.
 */
#include "RemainingTimeCalculator.h"

namespace {

// ln 10 / 10: an old rate keeps a tenth of its weight after 10 s.
constexpr double rateDecay = 0.23025850929940456;
constexpr double minProgressStep = 0.0001;
constexpr double minUsefulRate = 0.000001;
constexpr double minShownTime = 0.1;

}  // namespace

RemainingTimeCalculator::RemainingTimeCalculator(double startProgress, double startTime, double minInterval)
    : lastProgress(startProgress),
      lastTime(startTime),
      remainingTime(0.0),
      minInterval(minInterval),
      rateFilter(rateDecay, minInterval * 0.5) {}

void RemainingTimeCalculator::update(double progress, double time) {
  // The negated comparison also turns away a NaN time.
  if (!(time - lastTime > minInterval)) return;
  if (!(progress > lastProgress + minProgressStep)) return;
  const double rate = (progress - lastProgress) / (time - lastTime);
  const double middle = 0.5 * lastTime + 0.5 * time;
  const double filtered = rateFilter.update(rate, middle);
  // At progress 0.6 and a filtered rate of 0.02 per second, 20 s remain; a rate near zero keeps
  // the previous estimate.
  if (filtered > minUsefulRate) remainingTime = (1.0 - progress) / filtered;
  lastProgress = progress;
  lastTime = time;
}

double RemainingTimeCalculator::getRemainingTime() const { return remainingTime; }

bool RemainingTimeCalculator::hasRemainingTime() const { return remainingTime > minShownTime; }
