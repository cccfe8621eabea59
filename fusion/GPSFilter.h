#ifndef VANTREL_GPSFILTER_H
#define VANTREL_GPSFILTER_H

#include "GPS_Data.h"

#include <cstdint>
#include <memory>
#include <vector>

class IGPSSubfilter;

// Keeps the last accepted GPS fix and asks a chain of subfilters whether a changed position is
// physically plausible. A fix that only repeats the current position is always accepted. After
// 3.5 s without an accepted change, a refused fix resets the subfilters and is accepted anyway.
class GPSFilter {
 public:
  enum FilterResult {
    ACCEPTED = 0,   // the fix became the current fix
    DUPLICATE = 1,  // the current fix's time stamp, or a first fix without usable position
    REJECTED = 2    // implausible, or that fix was rejected before
  };
  enum QualityRating {
    BAD = 0,       // a subfilter's latest judgement was a refusal
    DOUBTFUL = 1,  // the GPS specific force turned by 60 degrees or more
    GOOD = 2
  };

  GPSFilter();
  ~GPSFilter();
  GPSFilter(const GPSFilter&) = delete;
  GPSFilter& operator=(const GPSFilter&) = delete;

  // Takes ownership; subfilters are asked in the order they were added.
  void addSubFilter(IGPSSubfilter* subfilter);
  // `now` is the fusion time in seconds.
  FilterResult filter(GPS_Data* fix, double now);
  // Null before the first fix.
  GPS_Data* getCurrentData() const { return currentData.get(); }
  // The lowest rating of the subfilters; GOOD without any.
  QualityRating getGPSQualityRating() const;
  void reset();

 private:
  // Milliseconds without an accepted change after which a refused fix is taken anyway.
  static constexpr unsigned int REFUSAL_LIMIT_MS = 3500;

  std::unique_ptr<GPS_Data> currentData;
  // The change timer starts with the first fix.
  uint32_t lastChangeMs = 0;
  uint32_t lastRejectedTimeStamp = 0;
  std::vector<std::unique_ptr<IGPSSubfilter>> subfilters;
};

#endif
