#pragma once

// Counts the allocations of the calling thread, so that hot paths can be shown to allocate
// nothing. A program that links this library has its global operator new replaced.
void startCountingAllocations();
// The allocations since startCountingAllocations; counting stops.
long stopCountingAllocations();

template <typename Work>
long allocationsOf(Work&& work) {
  startCountingAllocations();
  work();
  return stopCountingAllocations();
}
