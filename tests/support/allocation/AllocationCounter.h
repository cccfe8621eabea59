#pragma once

// Counts the allocations of the calling thread, so that hot paths can be shown to allocate
// nothing. A program that links this library has its global operator new replaced.
void startCountingAllocations();
// The allocations since startCountingAllocations; counting stops.
long stopCountingAllocations();
// The heap bytes (blocks as the allocator sized them) that the calling thread allocated and did not
// free again since startCountingAllocations, so far or up to stopCountingAllocations.
long long countedHeapBytes();

template <typename Work>
long allocationsOf(Work&& work) {
  startCountingAllocations();
  work();
  return stopCountingAllocations();
}
