#ifndef VANTREL_VARIANCELOWPASSFILTER_H
#define VANTREL_VARIANCELOWPASSFILTER_H

#include "EfficientLowPassFilter.h"

#include <cmath>

// A low-pass filter that lets large relative steps through quickly and smooths small ones: the new
// sample's weight grows with its relative distance from the old value, times a gain.
template <typename T, typename Time>
class VarianceLowPassFilter : public EfficientLowPassFilter<T, Time> {
 public:
  VarianceLowPassFilter(Time decayRate, Time minStep, T gain_) : EfficientLowPassFilter<T, Time>(decayRate, minStep), gain(gain_) {}

  const T& update(const T& sample, Time time) override {
    if (!this->initialized) {
      this->value = sample;
      this->lastTime = time;
      this->initialized = true;
      return this->value;
    }
    if (time - this->lastTime <= this->minStep) return this->value;
    const T a = std::exp(-this->k * (time - this->lastTime));
    T e = 1 - a;
    const T mean = std::fabs((sample + this->value) / 2);
    if (mean >= T(0.00001)) e = std::fabs((sample - this->value) / 2) * (1 - a) / mean * gain;
    this->value = (this->value * a + sample * e) / (e + a);
    this->lastTime = time;
    return this->value;
  }

 private:
  T gain;
};

#endif
