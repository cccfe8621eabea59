#ifndef VANTREL_FUSIONGNSSSTAGE_H
#define VANTREL_FUSIONGNSSSTAGE_H

#include "ChartPosition.h"
#include "FIFOBuffer.h"
#include "FusionSettings.h"
#include "GPSLowPassFilter.h"
#include "GPSFilter.h"
#include "ISensor.h"
#include "SampleList.h"

#include <vector3d.h>

#include <cstdint>

class ExtendedAccelerationSubfilter;
class FusionEstimators;
class FusionSamples;
class IRawSource;
struct FusionData;
struct FusionPass;

// The fusion thread's GNSS stage: it passes the pass's fix through the plausibility filter, judges
// its quality (good, stationary or bad), keeps a short history of accepted fixes from which a
// blurred velocity and acceleration in the level frame (x east, y up, z north) go to every
// estimator, dead-reckons the published GPS record between fixes, and keeps the magnetic variation.
class FusionGNSSStage {
 public:
  using Vector = irr::core::vector3d<double>;
  enum Quality { GOOD = 0, STATIONARY = 1, BAD = 2 };

  FusionGNSSStage(const FusionSettings& settings, double setUpTime);

  // The low-passed fix that stands for the source's fix in this pass.
  GPS_Data lowPass(GPS_Data& fix) { return lowPassFilter.filter(&fix); }
  // Source change, plausibility filter, the verdicts for the estimators, currency, quality class
  // and, for an accepted new fix, the history with the velocities and their averages.
  void run(FusionPass& pass, const FusionSamples& samples, FusionEstimators& estimators);
  // The published GPS record: a new fix, or the last one dead-reckoned. The caller holds the data lock.
  void publishFix(GPS_Data& published, const FusionPass& pass);
  // Whether the fix can serve (recent, with a position, altitude and more than three satellites).
  bool judgeUsable(const FusionPass& pass);
  // While usable: the magnetic variation at most once a minute, and the pitot check.
  void whileUsable(FusionPass& pass, const FusionSamples& samples);
  // Position, altitude, ground speed and vertical speed. The caller holds the data lock.
  void publishRecords(FusionData& data, const FusionPass& pass) const;
  // Remembers the pass's fix time stamp and GNSS source.
  void endPass(const FusionPass& pass);

  // Whether the last new fix (and a fix the filter rejects, its last accepted one) is so old that
  // no verdict of this stage changes any more while no new fix comes.
  bool isSilenceSettled(double now, uint32_t nowMs) const;

  Quality getQuality() const { return quality; }
  bool isUsable() const { return usable; }
  // GOOD with a good fix accepted within the last 2.5 s; never WRONG.
  ISensor::WarningLevel getWarningLevel() const;
  int getMessageDuration() const { return quality == BAD ? BAD_MESSAGE_MS : MESSAGE_MS; }
  double getMagneticVariation() const { return magneticVariation; }
  int getHistoryCount() const { return historyCount; }
  GPSFilter::FilterResult getFilterResult() const { return result; }

 private:
  static constexpr int MESSAGE_MS = 30000;
  static constexpr int BAD_MESSAGE_MS = 3000;

  void onSourceChange(const FusionPass& pass);
  void filterFix(FusionPass& pass, const FusionSamples& samples);
  void judgeQuality(FusionPass& pass);
  void reportBad(FusionPass& pass);
  bool isNewAcceptedFix(const FusionPass& pass) const;
  void pushHistory(const GPS_Data& fix, double now);
  void updateVelocities(FusionPass& pass, FusionEstimators& estimators);
  // False when the extrapolation is implausible and abandoned.
  bool deadReckon(GPS_Data& published, const FusionPass& pass);

  const FusionSettings& settings;
  GPSLowPassFilter lowPassFilter;
  GPSFilter filter;
  ExtendedAccelerationSubfilter* accelerationFilter;
  // Accepted fixes, newest first, with the pass times they were taken at.
  FIFOBuffer<ChartPosition> positions;
  FIFOBuffer<double> altitudes;
  FIFOBuffer<double> tracks;
  FIFOBuffer<double> speeds;
  FIFOBuffer<double> times;
  int historyCount = 0;
  FIFOBuffer<Vector> blurredVelocities;
  FIFOBuffer<double> velocityTimes;
  SampleList<Vector> velocityList;
  SampleList<Vector> accelerationList;
  Vector acceleration{0, 0, 0};

  IRawSource* previousSource = nullptr;
  uint32_t previousTimeStamp = 0;
  uint32_t lastArrivalMs = 0;
  double lastAcceptedTime;
  GPSFilter::FilterResult result = GPSFilter::ACCEPTED;
  GPSFilter::FilterResult previousResult = GPSFilter::ACCEPTED;
  double magneticVariation = 0;
  double variationTime = -60;

  uint32_t sinceLastFix = 0;  // ms
  double sinceAccepted = 0;   // s
  Quality quality = STATIONARY;
  bool badReported = false;
  bool usable = false;
};

#endif
