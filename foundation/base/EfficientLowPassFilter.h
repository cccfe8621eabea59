#ifndef VANTREL_EFFICIENTLOWPASSFILTER_H
#define VANTREL_EFFICIENTLOWPASSFILTER_H

#include <cmath>

// First-order low-pass filter over time-stamped samples, for scalars and vectors alike.
// The old value's weight decays as exp(-k * elapsed time), so samples need no regular spacing;
// samples not more than the minimum step after the last one taken are ignored. Derived filters
// replace the update rule and work on the same fields.
template <typename T, typename Time>
class EfficientLowPassFilter {
 public:
  EfficientLowPassFilter() = default;
  EfficientLowPassFilter(Time decayRate, Time minStep) : k(decayRate), minStep(minStep) {}
  virtual ~EfficientLowPassFilter() = default;

  // An old value keeps the weight w after span seconds.
  virtual void setWeightParameters(Time w, Time span, Time minimumStep) {
    k = -std::log(w) / span;
    minStep = minimumStep;
  }

  // The next update starts afresh from its sample.
  virtual void reset(const T& v) {
    value = v;
    initialized = false;
  }

  virtual const T& update(const T& sample, Time time) {
    if (!initialized) {
      value = sample;
      lastTime = time;
      initialized = true;
    } else if (time - lastTime > minStep) {
      const Time a = std::exp(-k * (time - lastTime));
      value = value * a + sample * (1 - a);
      lastTime = time;
    }
    return value;
  }

  virtual const T& getValue() const { return value; }
  virtual bool isInitialized() const { return initialized; }

 protected:
  T value = T(0);
  Time lastTime = Time(0);
  bool initialized = false;
  Time k = Time(0);
  Time minStep = Time(0);
};

#endif
