#include "ThroughputReporter.h"

#include "diagnostics.h"

#include <utility>

ThroughputReporter::ThroughputReporter(std::string name) : yardstick(std::move(name)) {}

void ThroughputReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    auto rate = run.counters.find("bytes_per_second");
    if (run.error_occurred || rate == run.counters.end()) continue;
    bytesPerSecond[run.benchmark_name()] = rate->second.value;
  }
}

void ThroughputReporter::Finalize() {
  ConsoleReporter::Finalize();
  auto reference = bytesPerSecond.find(yardstick);
  if (reference == bytesPerSecond.end()) return;
  for (const auto& entry : bytesPerSecond) {
    if (entry.first == yardstick) continue;
    diag("%-28s %8.1f MB/s, %5.2f times the time of %s (%.1f MB/s)\n", entry.first.c_str(), entry.second / 1e6,
         reference->second / entry.second, yardstick.c_str(), reference->second / 1e6);
  }
}
