#ifndef VANTREL_UNITSAMPLECHECK_H
#define VANTREL_UNITSAMPLECHECK_H

#include <array>
#include <cstdint>

// The plausibility test of one kind of the sensor unit's samples: every axis inside its range and
// changing slower than a rate, on a time base of the unit's own microsecond stamps. After a run of
// rejections the next sample passes untested, so that a real jump is taken in the end.
class UnitSampleCheck {
 public:
  static constexpr int MAX_AXES = 3;

  UnitSampleCheck(int axes, double minimum, double maximum, double maximumRate, double minimumStep = 0.0001,
                  unsigned maximumRejections = 10);

  // values holds one number per axis; rawTimeUs is the unit's stamp (it may wrap).
  bool accept(const double* values, uint32_t rawTimeUs);

 private:
  bool plausible(const double* values, double t) const;

  int axes;
  double minimum;
  double maximum;
  double maximumRate;
  double minimumStep;
  unsigned maximumRejections;
  unsigned rejections = 0;
  bool initialised = false;
  std::array<double, MAX_AXES> last{};
  double lastTime = 0.0;
  bool timeBaseStarted = false;
  uint32_t lastRawTime = 0;
  double time = 0.0;
};

#endif
