/*
 * Keeps acceleration samples in a deque and integrates them over an interval. The binary searches
 * need ascending times, which add ensures by skipping a sample that is not later than the newest
 * by the minimum interval. Averaging and erasing shorten the same deque, so a later call that
 * reaches further back finds fewer samples.
 */
#include "AccelerationWindow.h"

#include <algorithm>

namespace {

constexpr double EMPTY_INTERVAL = 1e-8;

bool before(const AccelerationWindow::Sample& s, double time) { return s.time < time; }

}  // namespace

void AccelerationWindow::add(const Vector& acceleration, double time) {
  if (samples.empty() || time - samples.back().time >= minInterval) samples.push_back({acceleration, time});
  while (!samples.empty() && samples.front().time < time - windowLength) samples.pop_front();
}

bool AccelerationWindow::mean(double from, double to, double dropBefore, Vector& result) {
  if (to <= from + EMPTY_INTERVAL || samples.empty()) return false;
  while (!samples.empty() && samples.front().time < dropBefore) samples.pop_front();
  auto it = std::lower_bound(samples.begin(), samples.end(), from, before);
  if (it == samples.end()) return false;
  // Samples of 2 at time 1 and 4 at time 3 over [0, 4] give 2 + 6 + 4 = 12, a mean of 3.
  Vector integral = it->value * (it->time - from);
  auto previous = it;
  for (++it; it != samples.end() && it->time <= to; ++it) {
    integral += (previous->value + it->value) * (0.5 * (it->time - previous->time));
    previous = it;
  }
  // When the only sample used lies after `to`, this term is negative and cancels the excess of the
  // first one, which leaves exactly that sample as the mean.
  integral += previous->value * (to - previous->time);
  result = integral / (to - from);
  return true;
}

void AccelerationWindow::eraseUsed(double from, double to) {
  auto first = std::lower_bound(samples.begin(), samples.end(), from, before);
  if (first == samples.end()) return;
  ++first;
  samples.erase(first, std::lower_bound(first, samples.end(), to, before));
}
