#ifndef VANTREL_IGPSSUBFILTER_H
#define VANTREL_IGPSSUBFILTER_H

class GPS_Data;

// One plausibility test of the GPS filter's chain.
class IGPSSubfilter {
 public:
  // Whether the changed fix is plausible; `now` is the fusion time in seconds.
  virtual bool accept(double now, GPS_Data* fix) = 0;
  // Forgets the stored fixes, so the next ones are collected afresh.
  virtual void reset() = 0;
  virtual ~IGPSSubfilter() = default;
  // The subfilter's GPSFilter::QualityRating.
  virtual int getGPSQualityRating() = 0;
};

#endif
