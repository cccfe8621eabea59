#ifndef VANTREL_EFFICIENTLOWPASSFILTER_H
#define VANTREL_EFFICIENTLOWPASSFILTER_H

#include <cmath>

// First-order low-pass filter over time-stamped samples. The weight of the old value decays as
// exp(-decayRate * elapsed time); samples closer than minStep to the last taken one are ignored.
template <typename T, typename Time>
class EfficientLowPassFilter {
 public:
  EfficientLowPassFilter(Time decayRate, Time minStep) : k(decayRate), minStep(minStep) {}
  virtual ~EfficientLowPassFilter() = default;

  // The first sample becomes the value; a later one is blended in only when it comes more than
  // minStep after the last sample taken. Returns the value.
  const T& update(const T& sample, Time time) {
    if (!initialized) {
      value = sample;
      lastTime = time;
      initialized = true;
    } else if (time - lastTime > minStep) {
      const Time w = std::exp(-k * (time - lastTime));
      value = w * value + (1 - w) * sample;
      lastTime = time;
    }
    return value;
  }

  const T& getValue() const { return value; }

 private:
  T value = T(0);
  Time lastTime = Time(0);
  bool initialized = false;
  Time k;
  Time minStep;
};

#endif
