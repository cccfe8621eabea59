#ifndef VANTREL_FUSIONATTITUDESTAGE_H
#define VANTREL_FUSIONATTITUDESTAGE_H

#include "EfficientLowPassFilter.h"
#include "FusionEstimators.h"
#include "ISensor.h"
#include "SampleList.h"
#include "matrix.h"

#include <vector3d.h>

#include <vector>

class FusionExchange;
class FusionGNSSStage;
class FusionSamples;
class GyroFusion;
class IRawSource;
class ThreadInfo;
struct FusionPass;

// The fusion thread's attitude stage: it feeds every estimator the pass's samples, decides how
// strongly the gyro-integrated attitude may be pulled towards the references (the slerp factor,
// lowered while the aircraft rotates or accelerates), chooses the references by the reference mode
// and the situation, lets the gyro fusion blend towards them, applies calibrations the main thread
// handed over, and publishes attitude, heading, turn rate, acceleration, the raw record, pressures,
// temperatures, airspeed and the warning levels.
class FusionAttitudeStage {
 public:
  using Vector = irr::core::vector3d<double>;

  FusionAttitudeStage(FusionExchange& exchange, FusionEstimators& estimators, GyroFusion& gyroFusion,
                      ThreadInfo* thread, double setUpTime);

  // Whether the GPS ground track may serve as the heading reference; true when it changed.
  bool updateHeadingRecommendation(bool gnssUsable, double groundSpeedKt);
  bool getHeadingRecommendation() const { return headingRecommendation; }
  // A source reported its connection back: the rate factors wait 20 s again.
  void onConnectionEstablished(double now) { connectionTime = now; }
  void onConnectionLost() { movingLatch = false; }

  // Estimator feed, slerp factors, warning levels, references, calibration and gyro fusion.
  void run(FusionPass& pass, FusionSamples& samples, const FusionGNSSStage& gnss);
  // Writes the records and warning levels of the pass into the published set, under the data lock.
  void publish(FusionPass& pass, const FusionSamples& samples, const FusionGNSSStage& gnss);

  const std::vector<Matrix3x3>& getReferences() const { return references; }
  const std::vector<double>& getWeights() const { return weights; }
  double getSlerp() const { return slerp; }

 private:
  void feedEstimators(FusionSamples& samples, double now, double variation);
  void applyLevelRateFactor(FusionPass& pass, const FusionSamples& samples);
  void applyConvergenceFactor(FusionPass& pass, FusionSamples& samples, const FusionGNSSStage& gnss);
  void fillWarningLevels(const FusionSamples& samples, ISensor::WarningLevel gps);
  void runAirspeedBank(FusionPass& pass, FusionSamples& samples, ISensor::WarningLevel gps, double variation);
  // The weight of a reference from its companion's judgement of its steadiness.
  double referenceWeight(FusionEstimators::Companion& companion, const Matrix3x3& reference, double now);
  void selectReferences(FusionPass& pass, const FusionSamples& samples, const FusionGNSSStage& gnss);
  void addTypedReferences(FusionPass& pass, std::initializer_list<int> types, ISensor::WarningLevel gps);
  void addParticleReferences(FusionPass& pass, ISensor::WarningLevel gps);
  void addBankReferences(FusionPass& pass);
  void calibrateAndFuse(FusionPass& pass, const FusionSamples& samples);
  void applyAutomaticCalibration(IRawSource& source, double now);
  // The published attitude; false when the mode wants a reference and there is none.
  bool publishedAttitude(FusionPass& pass, const FusionSamples& samples, Matrix3x3& attitude) const;
  void publishRaw(FusionPass& pass, const FusionSamples& samples);
  void publishAirData(const FusionSamples& samples, uint32_t stamp);
  void publishGNSSOnly(FusionPass& pass);

  FusionExchange& exchange;
  FusionEstimators& estimators;
  GyroFusion& gyroFusion;
  ThreadInfo* thread;

  double slerp = 0;
  EfficientLowPassFilter<Vector, double> slowLevelRate;
  EfficientLowPassFilter<Vector, double> fastLevelRate;
  bool convergenceActive = true;
  double slowConvergence = 1.0;
  double slowConvergenceTime;
  double convergenceHold = 1.0;
  double convergenceHoldTime = 0;
  double forcingTime;
  double resetTime = 0;
  double connectionTime;
  double lowAirspeedTime;

  std::vector<Matrix3x3> references;
  std::vector<double> weights;
  Vector reliability{0, 0, 0};
  void* setTag = nullptr;
  bool gyroCheckAllowed = false;
  bool choose = true;
  double particleLimit = 60;
  Matrix3x3 bankResults[FusionEstimators::BANK_SIZE];
  double bankWeights[FusionEstimators::BANK_SIZE] = {};

  ISensor::WarningLevel levels[ISensorData::TYPE_COUNT];
  Matrix3x3 accumulatedDelta;
  double accumulationStart;
  bool headingRecommendation = false;
  bool movingLatch = false;
  // The track and its rate, for the GPS-only set-ups.
  SampleList<double> headingHistory;
  uint32_t lastTrackStamp = 0;
};

#endif
