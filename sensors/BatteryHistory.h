#ifndef VANTREL_BATTERYHISTORY_H
#define VANTREL_BATTERYHISTORY_H

#include <deque>
#include <utility>

// The battery fill over time and the rate at which it changes. A sample closer than the minimum
// spacing to the newest one is ignored; each series keeps its newest samples only. The rate is a
// mean of the recent rates, weighted by a Gaussian of their age.
class BatteryHistory {
 public:
  BatteryHistory(unsigned capacity, double minimumSpacing, double gaussWidth);

  // False when the sample came too soon after the newest and was ignored.
  bool add(double value, double time);
  double newestValue() const { return values.back().second; }
  // 0 without samples.
  double newestTime() const { return values.empty() ? 0.0 : values.back().first; }
  // Fraction per second; computed again only after a change.
  double rate();

 private:
  // Appends (time, value) when it lies more than the spacing after the newest; drops the oldest.
  bool append(std::deque<std::pair<double, double>>& series, double time, double value) const;

  unsigned capacity;
  double minimumSpacing;
  double gaussWidth;
  std::deque<std::pair<double, double>> values;
  std::deque<std::pair<double, double>> rates;
  double cachedRate = 0.0;
  bool rateValid = false;
};

#endif
