#ifndef VANTREL_THROUGHPUTREPORTER_H
#define VANTREL_THROUGHPUTREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by how many times longer each benchmark takes than the yardstick
// on the same bytes (the ratio of their throughputs; with --benchmark_repetitions, of the best
// run of each).
class ThroughputReporter : public benchmark::ConsoleReporter {
 public:
  explicit ThroughputReporter(std::string yardstick);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;
  // Whether some benchmark stopped with an error.
  bool failed() const { return anyError; }

 private:
  std::string yardstick;
  std::map<std::string, double> bytesPerSecond;
  bool anyError = false;
};

#endif
