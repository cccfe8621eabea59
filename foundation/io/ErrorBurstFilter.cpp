/*
 * Passes the first error of a run and holds back equal ones that follow within the gap; the next
 * error passed carries their count and text.
 */
#include "ErrorBurstFilter.h"

ErrorBurstFilter::ErrorBurstFilter(double gapSeconds) : gap(gapSeconds) {}

ErrorBurstFilter::Verdict ErrorBurstFilter::pass(const std::string& error, double now) {
  std::lock_guard<std::mutex> lock(mutex);
  const double sincePrevious = now - lastSeen;
  if (started && error == current && sincePrevious >= 0 && sincePrevious < gap) {
    // Every repeat renews the time, so a steady stream stays held back however long it lasts.
    lastSeen = now;
    ++heldBack;
    return {false, 0, std::string()};
  }
  Verdict verdict{true, heldBack, current};
  started = true;
  current = error;
  lastSeen = now;
  heldBack = 0;
  return verdict;
}
