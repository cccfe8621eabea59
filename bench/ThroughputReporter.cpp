/*
 * Keeps the best throughput seen for each benchmark name while the console report is printed, and
 * after its end prints how each name compares with the yardstick. Without a result for the
 * yardstick, nothing is added.
 */
#include "ThroughputReporter.h"

#include "diagnostics.h"

#include <algorithm>
#include <utility>

ThroughputReporter::ThroughputReporter(std::string name) : yardstick(std::move(name)) {}

void ThroughputReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Noted before the skip below, so a failed run still counts although its rate is ignored.
    anyError = anyError || run.error_occurred;
    auto rate = run.counters.find("bytes_per_second");
    if (run.error_occurred || run.run_type != Run::RT_Iteration || rate == run.counters.end()) continue;
    // The best of repeated runs: on a busy machine the others mostly measure the neighbours.
    double& best = bytesPerSecond[run.benchmark_name()];
    best = std::max(best, rate->second.value);
  }
}

void ThroughputReporter::Finalize() {
  ConsoleReporter::Finalize();
  auto reference = bytesPerSecond.find(yardstick);
  if (reference == bytesPerSecond.end()) return;
  for (const auto& entry : bytesPerSecond) {
    if (entry.first == yardstick) continue;
    // The ratio is yardstick over entry: 2000 MB/s against 500 MB/s prints 4.00.
    diag("%-28s %8.1f MB/s, %5.2f times the time of %s (%.1f MB/s)\n", entry.first.c_str(), entry.second / 1e6,
         reference->second / entry.second, yardstick.c_str(), reference->second / 1e6);
  }
}
