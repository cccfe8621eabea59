#ifndef VANTREL_SAMPLELIST_H
#define VANTREL_SAMPLELIST_H

#include "mathUtils.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <type_traits>

// A time series of (value, time) samples, oldest first, for scalars and vectors alike. It keeps
// three blur widths of samples at the minimum spacing, passes the difference quotient of each new
// pair of samples on to an optional derivative series, and gives the Gaussian-weighted mean around
// the newest sample (the blurred value). Times are seconds; callers feed them in increasing order.
// A series of angles (degrees, scalars only) passes the difference of two samples on folded into
// [-180, 180], so a track through north has a small rate.
template <typename T>
class SampleList {
 public:
  struct Sample {
    T value;
    double time;
  };

  // The derivative series is owned (null for none). The first sample is stored whatever the capacity.
  SampleList(const T& firstValue, double firstTime, SampleList* derivative, double minTimeStep, double blurWidth,
             bool angles = false)
      : derivative(derivative),
        minTimeStep(minTimeStep),
        blurWidth(blurWidth),
        capacity(static_cast<int>(3.0 * blurWidth / minTimeStep)),
        angles(angles) {
    samples.push_back({firstValue, firstTime});
  }
  SampleList(const SampleList&) = delete;
  SampleList& operator=(const SampleList&) = delete;

  // False when the sample is dropped: its time is not more than the minimum spacing after the
  // newest one (a time going back is dropped too, so no difference quotient runs backwards).
  bool addSample(const T& value, double time) {
    const double newest = samples.empty() ? 0.0 : samples.back().time;
    if (!(time - newest > minTimeStep)) return false;
    blurStale = true;
    samples.push_back({value, time});
    while (static_cast<int>(samples.size()) > capacity) samples.pop_front();
    if (samples.size() < 2 || !derivative) return true;
    const Sample& last = samples.back();
    const Sample& previous = samples[samples.size() - 2];
    if (last.time != previous.time)
      derivative->addSample(difference(last.value, previous.value) / (last.time - previous.time),
                            0.5 * last.time + 0.5 * previous.time);
    return true;
  }

  // The value at a time: linear between the samples around it, extrapolated through the two newest
  // beyond the newest and through the two oldest before the second; a single sample gives itself.
  T getValueAt(double time) const {
    if (samples.size() < 2) return samples.empty() ? zero : samples.front().value;
    auto later = std::upper_bound(samples.begin() + 1, samples.end(), time,
                                  [](double t, const Sample& s) { return t < s.time; });
    if (later == samples.end()) --later;
    const Sample& b = *later;
    const Sample& a = *(later - 1);
    if (b.time == a.time) return b.value;
    return a.value * ((b.time - time) / (b.time - a.time)) + b.value * ((time - a.time) / (b.time - a.time));
  }

  // Removes the newest sample (and the derivative series' newest) when more than one is held.
  bool popLastSample() {
    if (samples.size() <= 1) return false;
    samples.pop_back();
    if (derivative) derivative->popLastSample();
    blurStale = true;
    return true;
  }

  // The mean weighted with gauss(t_newest - t_i, blur width); cached until the next new sample.
  // Samples more than six blur widths older than the newest weigh less than 1.5e-8 of it and are
  // left out. An empty series gives the zero value.
  const T& calcLastValueBlured() {
    if (!blurStale || samples.empty()) return samples.empty() ? zero : blurredValue;
    const double newest = samples.back().time;
    const double oldest = newest - BLUR_REACH * blurWidth;
    T sum = zero;
    double timeSum = 0.0, weightSum = 0.0;
    for (auto s = samples.rbegin(); s != samples.rend() && s->time >= oldest; ++s) {
      const double w = gauss(newest - s->time, blurWidth);
      sum += s->value * w;
      timeSum += s->time * w;
      weightSum += w;
    }
    blurredValue = sum / weightSum;
    blurredTime = timeSum / weightSum;
    blurStale = false;
    return blurredValue;
  }
  double getBlurredTime() const { return blurredTime; }

  // Changes take effect from the next call: the blur at the next blurred value, the capacity at the
  // next new sample.
  void setBlurWidth(double width) {
    blurWidth = width;
    blurStale = true;
  }
  void setMinTimeStep(double step) { minTimeStep = step; }
  void setCapacity(int count) { capacity = count; }

  const std::deque<Sample>& getSamples() const { return samples; }
  // The series is never empty once constructed, unless the capacity was set below one.
  const Sample& newest() const { return samples.back(); }
  SampleList* getDerivative() const { return derivative.get(); }
  int getCapacity() const { return capacity; }

 private:
  static constexpr double BLUR_REACH = 6.0;

  T difference(const T& newer, const T& older) const {
    if constexpr (std::is_same<T, double>::value) {
      if (angles) return fold180(newer - older);
    }
    return newer - older;
  }

  std::deque<Sample> samples;
  std::unique_ptr<SampleList> derivative;
  double minTimeStep;
  double blurWidth;
  int capacity;
  bool angles;
  const T zero = T(0);
  T blurredValue = T(0);
  double blurredTime = 0.0;
  bool blurStale = true;
};

#endif
