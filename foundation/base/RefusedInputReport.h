#ifndef VANTREL_REFUSEDINPUTREPORT_H
#define VANTREL_REFUSEDINPUTREPORT_H

#include <cstdint>
#include <mutex>
#include <string>

// How a reader of outside input (a network port, a link) tells the log what it refuses without a
// line per refusal: a peer that sends garbage many thousand times a second must not fill the
// storage the log shares with the chart data. The first refusal is told at once with its reason;
// later ones are counted and told at most once a period, with the count and the reason of the one
// that is told; what is left untold when the reader goes is told then. Times come from the time
// base (getSecs). Safe from any thread.
class RefusedInputReport {
 public:
  static constexpr double DEFAULT_PERIOD_SECONDS = 60;

  // `reader` begins each line ("FlightGearSocket").
  explicit RefusedInputReport(std::string reader, double periodSeconds = DEFAULT_PERIOD_SECONDS);
  ~RefusedInputReport();
  RefusedInputReport(const RefusedInputReport&) = delete;
  RefusedInputReport& operator=(const RefusedInputReport&) = delete;

  // One piece of input refused, and why (a printf format; formatted only when the line is written).
  // True when this refusal was told (a caller may add details, a dump, then).
  bool refuse(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Every refusal since construction.
  uint64_t total() const;

 private:
  void tellUntold(const std::string& example);

  mutable std::mutex mutex;
  const std::string reader;
  const double period;
  uint64_t refusals = 0;
  uint64_t untold = 0;
  double lastToldAt = 0;
};

#endif
