#ifndef VANTREL_SAMPLELIST_H
#define VANTREL_SAMPLELIST_H

#include "gaussianWeights.h"
#include "mathUtils.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

// A time series of (value, time) samples, oldest first, for scalars and vectors alike. It keeps
// three blur widths of samples at the minimum spacing, passes the difference quotient of each new
// pair of samples on to an optional derivative series and the running trapezoid integral on to an
// optional integral series, and gives the Gaussian-weighted mean around the newest sample (the
// blurred value). Times are seconds; callers feed them in increasing order.
// A series of angles (degrees, scalars only) is differentiated and averaged the short way round:
// the difference of two samples is folded into [-180, 180], so a track through north has a small
// rate, and 359 and 1 average to 0, not 180.
template <typename T>
class SampleList {
 public:
  struct Sample {
    T value;
    double time;
  };

  // The integral and derivative series are owned (null for none). The first sample is stored
  // whatever the capacity. `lastParameter` is kept for the owner and changes nothing here.
  SampleList(const T& firstValue, double firstTime, SampleList* integral, SampleList* derivative, double minTimeStep,
             double blurWidth, bool angles, double lastParameter)
      : integral(integral),
        derivative(derivative),
        minTimeStep(minTimeStep),
        blurWidth(blurWidth),
        capacity(static_cast<int>(3.0 * blurWidth / minTimeStep)),
        angles(angles),
        lastParameter(lastParameter) {
    samples.push_back({firstValue, firstTime});
  }
  SampleList(const T& firstValue, double firstTime, SampleList* derivative, double minTimeStep, double blurWidth,
             bool angles = false)
      : SampleList(firstValue, firstTime, nullptr, derivative, minTimeStep, blurWidth, angles, blurWidth) {}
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
    if (samples.size() < 2) return true;
    const Sample& last = samples.back();
    const Sample& previous = samples[samples.size() - 2];
    if (last.time == previous.time) return true;
    if (derivative)
      derivative->addSample(difference(last.value, previous.value) / (last.time - previous.time),
                            0.5 * last.time + 0.5 * previous.time);
    if (integral)
      integral->addSample((last.value + previous.value) * ((last.time - previous.time) * 0.5) + integral->newestValue(),
                          last.time);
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

  // Removes the newest sample (and the chained series' newest) when more than one is held.
  bool popLastSample() {
    if (samples.size() <= 1) return false;
    samples.pop_back();
    if (derivative) derivative->popLastSample();
    if (integral) integral->popLastSample();
    blurStale = true;
    return true;
  }

  // The mean weighted with gauss(t_newest - t_i, blur width); cached until the next new sample.
  // Samples more than six blur widths older than the newest weigh less than 1.5e-8 of it and are
  // left out. An empty series gives the zero value. A series of angles gives the mean direction,
  // in [0, 360).
  const T& calcLastValueBlured() {
    if (!blurStale || samples.empty()) return samples.empty() ? zero : blurredValue;
    const Sample& newestSample = samples.back();
    const double oldest = newestSample.time - BLUR_REACH * blurWidth;
    const auto first = std::lower_bound(samples.begin(), samples.end(), oldest,
                                        [](const Sample& s, double t) { return s.time < t; });
    // Newest first, as the sums always ran. Into a sized array from a copy of the newest time: a
    // growing one made each step wait for the store of the step before.
    const double newestTime = newestSample.time;
    const size_t count = static_cast<size_t>(samples.end() - first);
    blurDistances.resize(count);
    auto step = samples.end();
    for (size_t i = 0; i < count; ++i) {
      --step;
      blurDistances[i] = newestTime - step->time;
    }
    blurWeights.resize(count);
    gaussianWeights(blurDistances.data(), blurDistances.size(), blurWidth, blurWeights.data());
    T sum = zero;
    double timeSum = 0.0, weightSum = 0.0;
    auto s = samples.end();
    for (const double w : blurWeights) {
      --s;
      // Angles are summed as their offsets from the newest, taken the short way round.
      sum += (isAngleSeries() ? difference(s->value, newestSample.value) : s->value) * w;
      timeSum += s->time * w;
      weightSum += w;
    }
    blurredValue = sum / weightSum;
    if constexpr (std::is_same<T, double>::value) {
      if (isAngleSeries()) blurredValue = wrap360(newestSample.value + blurredValue);
    }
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
  SampleList* getIntegral() const { return integral.get(); }
  int getCapacity() const { return capacity; }
  double getLastParameter() const { return lastParameter; }

 private:
  static constexpr double BLUR_REACH = 6.0;

  bool isAngleSeries() const { return std::is_same<T, double>::value && angles; }

  T difference(const T& newer, const T& older) const {
    if constexpr (std::is_same<T, double>::value) {
      if (angles) return fold180(newer - older);
    }
    return newer - older;
  }

  T newestValue() const { return samples.empty() ? zero : samples.back().value; }

  std::deque<Sample> samples;
  std::unique_ptr<SampleList> integral;
  std::unique_ptr<SampleList> derivative;
  double minTimeStep;
  double blurWidth;
  int capacity;
  bool angles;
  double lastParameter;
  const T zero = T(0);
  T blurredValue = T(0);
  double blurredTime = 0.0;
  bool blurStale = true;
  // Scratch of the blur, kept so that a pass allocates nothing.
  std::vector<double> blurDistances;
  std::vector<double> blurWeights;
};

#endif
