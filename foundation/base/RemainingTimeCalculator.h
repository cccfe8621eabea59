#ifndef VANTREL_REMAININGTIMECALCULATOR_H
#define VANTREL_REMAININGTIMECALCULATOR_H

#include "EfficientLowPassFilter.h"

// Estimates the seconds a job still needs from (progress 0..1, time in seconds) readings. The
// progress rate is low-pass filtered so the shown estimate does not jump; readings that come too
// soon after the last accepted one or show no progress are ignored.
class RemainingTimeCalculator {
 public:
  RemainingTimeCalculator(double startProgress, double startTime, double minInterval);

  void update(double progress, double time);
  double getRemainingTime() const;
  // False until a useful estimate exists, and again once the job is done.
  bool hasRemainingTime() const;

 private:
  double lastProgress;
  double lastTime;
  double remainingTime;
  double minInterval;
  EfficientLowPassFilter<double, double> rateFilter;
};

#endif
