#ifndef VANTREL_ACCELERATIONWINDOW_H
#define VANTREL_ACCELERATIONWINDOW_H

#include <vector3d.h>

#include <deque>

// The accelerometer history of an estimator, oldest first, with its trapezoid mean over an interval.
// A sample closer than the minimum interval to the newest one is not stored; samples older than the
// window length before the newest call are discarded.
class AccelerationWindow {
 public:
  using Vector = irr::core::vector3d<double>;
  struct Sample {
    Vector value;
    double time;
  };

  explicit AccelerationWindow(double windowLength, double minInterval = 0.001)
      : windowLength(windowLength), minInterval(minInterval) {}

  void add(const Vector& acceleration, double time);
  // The mean over [from, to]: the first sample at or after `from` is held back to it, the samples up
  // to `to` are joined by the trapezoid rule and the last one is held forward to `to`; when the only
  // samples lie after `to` it is the first of them. Samples older than dropBefore are removed on the
  // way. False without a sample at or after `from`, or for an interval of 1e-8 s or less.
  bool mean(double from, double to, double dropBefore, Vector& result);
  bool mean(double from, double to, Vector& result) { return mean(from, to, from, result); }
  // Removes the samples after the first one at or after `from` whose time is before `to`: the ones a
  // mean over that interval has used, which no later interval needs.
  void eraseUsed(double from, double to);

  const std::deque<Sample>& getSamples() const { return samples; }

 private:
  double windowLength;
  double minInterval;
  std::deque<Sample> samples;
};

#endif
