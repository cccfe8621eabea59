#ifndef VANTREL_ERRORBURSTFILTER_H
#define VANTREL_ERRORBURSTFILTER_H

#include <mutex>
#include <string>

// Thins out an error that repeats in a burst. The first report of an error is shown; the same error
// again within the gap of its previous occurrence only extends the burst and is counted. How many
// were held back is told once the burst has ended, that is with the next report that is shown.
class ErrorBurstFilter {
 public:
  explicit ErrorBurstFilter(double gapSeconds);

  struct Verdict {
    bool show;
    // Reports held back in the burst that this report ends, and that burst's error; they are to be
    // told before this report.
    unsigned heldBack;
    std::string heldBackError;
  };

  // The decision for a report of the error at the given time (seconds). Safe from any thread.
  Verdict pass(const std::string& error, double now);

 private:
  std::mutex mutex;
  const double gap;
  bool started = false;
  std::string current;
  double lastSeen = 0;
  unsigned heldBack = 0;
};

#endif
