/*
 * Derives a smoothed rate of change from irregular samples. Each accepted sample also adds its
 * slope against the one before it to a second series, and rate() averages those slopes on demand,
 * keeping the result until the next accepted sample.
 */
#include "BatteryHistory.h"

#include "mathUtils.h"

BatteryHistory::BatteryHistory(unsigned capacity, double minimumSpacing, double gaussWidth)
    : capacity(capacity), minimumSpacing(minimumSpacing), gaussWidth(gaussWidth) {
  // The seeds give the first add() a predecessor to measure from.
  values.emplace_back(0.0, 1.0);
  rates.emplace_back(0.0, 0.0);
}

bool BatteryHistory::append(std::deque<std::pair<double, double>>& series, double time, double value) const {
  if (!series.empty() && time - series.back().first <= minimumSpacing) return false;
  series.emplace_back(time, value);
  while (series.size() > capacity) series.pop_front();
  return true;
}

bool BatteryHistory::add(double value, double time) {
  const std::pair<double, double> previous = values.back();
  if (!append(values, time, value)) return false;
  const double span = time - previous.first;
  // The slope is dated to the middle of its interval: 0.80 at 10 s and 0.78 at 20 s give -0.002
  // per second at 15 s.
  append(rates, previous.first + span / 2.0, (value - previous.second) / span);
  rateValid = false;
  return true;
}

double BatteryHistory::rate() {
  if (rateValid) return cachedRate;
  const double newest = rates.back().first;
  double weighted = 0.0;
  double weights = 0.0;
  for (const auto& [time, value] : rates) {
    const double w = gauss(newest - time, gaussWidth);
    weighted += w * value;
    weights += w;
  }
  cachedRate = weights > 0.0 ? weighted / weights : 0.0;
  rateValid = true;
  return cachedRate;
}
