#ifndef VANTREL_BENCH_ALLOCATIONMETER_H
#define VANTREL_BENCH_ALLOCATIONMETER_H

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

// Counts the allocations made while the benchmark's loop runs and reports them per iteration
// ("allocs/iter").
class AllocationMeter {
 public:
  explicit AllocationMeter(benchmark::State& state) : state(state) { startCountingAllocations(); }
  ~AllocationMeter() {
    const double iterations = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
    state.counters["allocs/iter"] = static_cast<double>(stopCountingAllocations()) / iterations;
  }
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

 private:
  benchmark::State& state;
};

#endif
