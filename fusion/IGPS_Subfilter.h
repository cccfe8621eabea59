#ifndef VANTREL_IGPS_SUBFILTER_H
#define VANTREL_IGPS_SUBFILTER_H

class GPS_Data;

// One plausibility test of the GPS filter's chain.
class IGPS_Subfilter {
 public:
  // Whether the changed fix is plausible; `now` is the fusion time in seconds.
  virtual bool accept(double now, GPS_Data* fix) = 0;
  // Forgets the stored fixes, so the next ones are collected afresh.
  virtual void reset() = 0;
  virtual ~IGPS_Subfilter() = default;
  // The subfilter's GPS_Filter::QualityRating.
  virtual int getGPSQualityRating() = 0;
};

#endif
