/*
 * Turns each pass's samples into references, blends the gyro-integrated attitude towards them and
 * publishes the result. run() restarts slerp from the settings, feeds the estimators, and scales
 * slerp by the rotation and convergence factors. Only then does it compute weights, because they
 * build on that slerp. The references, weights, tag and reliability chosen in a pass are members
 * that calibrateAndFuse() hands to the gyro fusion. publish() reads the same members and the
 * warning levels, so it must follow run(), which gives the levels their first values. Calibrations
 * and published records are shared through FusionExchange, each under its own lock.
 */
#include "FusionAttitudeStage.h"

#include "FusionExchange.h"
#include "FusionGNSSStage.h"
#include "FusionPass.h"
#include "FusionSamples.h"
#include "GyroFusion.h"
#include "IRawSource.h"
#include "IRotationEstimation.h"
#include "airData.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

using Vector = FusionAttitudeStage::Vector;

namespace {

// Decay rates (per second) of the two averages of the level rotation rate, and their minimum step.
constexpr double SLOW_LEVEL_RATE = 0.6931471805599453;
constexpr double FAST_LEVEL_RATE = 1.6094379124341003;
constexpr double LEVEL_RATE_STEP = 0.0001;
// For this long after a (re)connection or an applied calibration the rate factors are not applied.
constexpr double RATE_FACTOR_DELAY = 20.0;
// Rate reliability r(v) = clamp(1 - (|v| - a) 0.9 / b, 0.1, 1), for the level rate and for a reference.
struct RateLimits {
  // Up to |v| = a the reliability is full, and at a + b it has fallen to its floor of 0.1.
  double a, b;
};
// Full reliability up to 0.0175 rad/s, the floor from 0.0611 rad/s on. References are allowed
// more: 0.0349 and 0.1047 rad/s.
constexpr RateLimits LEVEL_RATE{0.017453292522222223, 0.04363323130555556};
constexpr RateLimits REFERENCE_RATE{0.034906585044444445, 0.06981317008888888};
// A factor below its hold stays held for this long (s).
constexpr double HOLD_SECONDS = 2.0;
// Convergence: after a reset it waits this long (s); the slow average's decay rate and minimum step.
constexpr double CONVERGENCE_RESET_WAIT = 5.0;
constexpr double SLOW_CONVERGENCE_RATE = 0.02558427881104495;
constexpr double SLOW_CONVERGENCE_STEP = 0.001;
// With these two the convergence factor is 1 up to a jerk of 0.342, about 0.5 at 0.685 and 0 from
// about 1.027 on.
constexpr double JERK_OFFSET = 0.34241621434420827;
constexpr double JERK_SCALE = 1.4611012889902677;
// More than 12 degrees of tilt at 30 knots or more forces full convergence for 2 s.
constexpr double FORCING_UP = 0.9781476007281199;
constexpr double FORCING_SPEED_KT = 30.0;
constexpr double FORCING_SECONDS = 2.0;
// The airspeed bank spans the speeds whose dynamic pressure lies within this many pascal.
constexpr double BANK_PRESSURE_SPAN = 70.71067811865476;
constexpr double AIR_DENSITY = 1.225;
// Below this airspeed (m/s) the bank serves, and for this long after.
constexpr double LOW_AIRSPEED = 20.0;
constexpr double LOW_AIRSPEED_SECONDS = 10.0;
constexpr int PARTICLES = 50;
constexpr double MOVING_SPEED_KT = 2.0;
constexpr double STATIONARY_SPEED_KT = 5.0;
constexpr int MIN_SATELLITES = 4;
constexpr double GYRO_OFFSET_WINDOW = 60.0;
constexpr double GYRO_OFFSET_RATE_CHANGE = 0.1;

double rateReliability(double v, const RateLimits& limits) {
  return std::max(0.1, std::min(1.0, 1 - (std::fabs(v) - limits.a) * 0.9 / limits.b));
}

// A factor below its hold is used and becomes the hold; otherwise the hold is used, and more than
// 2 s after it was set it returns to 1 for the following passes.
double held(double c, double& hold, double& holdTime, double now) {
  // Example: 0.4 at 10 s starts a hold, so 0.9 at 11 s still yields 0.4. At 12.1 s the result is
  // 0.4 once more and the hold reopens, and the next pass can use 0.9, which then becomes a hold
  // itself. An equal value does not renew the time.
  if (c < hold) {
    hold = c;
    holdTime = now;
    return c;
  }
  const double used = hold;
  if (now - holdTime > HOLD_SECONDS) hold = 1.0;
  return used;
}

std::string degreesPerSecond(const Vector& v) {
  std::ostringstream text;
  text << v.X * DEGREES_PER_RADIAN << ", " << v.Y * DEGREES_PER_RADIAN << ", " << v.Z * DEGREES_PER_RADIAN;
  return text.str();
}

}  // namespace

// The start times decide the first seconds: the rate factors wait 20 s from set-up, the airspeed
// bank counts as recently needed for 10 s, and forcing is dated back by its full length so that it
// starts out expired.
FusionAttitudeStage::FusionAttitudeStage(FusionExchange& exchange, FusionEstimators& estimators,
                                         GyroFusion& gyroFusion, ThreadInfo* thread, double setUpTime)
    : exchange(exchange),
      estimators(estimators),
      gyroFusion(gyroFusion),
      thread(thread),
      slowLevelRate(SLOW_LEVEL_RATE, LEVEL_RATE_STEP),
      fastLevelRate(FAST_LEVEL_RATE, LEVEL_RATE_STEP),
      slowConvergenceTime(setUpTime),
      forcingTime(setUpTime - FORCING_SECONDS),
      connectionTime(setUpTime),
      lowAirspeedTime(setUpTime),
      accumulationStart(setUpTime),
      headingHistory(0.0, 0, new SampleList<double>(0.0, 0, nullptr, 0.025, 1.0), 0.025, 1.0, true) {
  // The particles are the largest reference set, 50 against 11 from the bank, so refilling these
  // vectors on each pass needs no new allocation.
  references.reserve(PARTICLES);
  weights.reserve(PARTICLES);
}

bool FusionAttitudeStage::updateHeadingRecommendation(bool gnssUsable, double groundSpeedKt) {
  const bool before = headingRecommendation;
  // The latch is read before it is updated, so the first call above 2 knots only arms it and the
  // recommendation follows on the next call with usable GNSS. Once armed it survives slow taxiing
  // and stops, until the connection is lost.
  headingRecommendation = exchange.settings.recommendHeading || (gnssUsable && movingLatch);
  if (gnssUsable && groundSpeedKt > MOVING_SPEED_KT) movingLatch = true;
  return before != headingRecommendation;
}

void FusionAttitudeStage::run(FusionPass& pass, FusionSamples& samples, const FusionGNSSStage& gnss) {
  // Starting afresh from the setting keeps the factors of earlier passes from piling up in slerp.
  slerp = exchange.settings.slerpPerSecond;
  feedEstimators(samples, pass.now, gnss.getMagneticVariation());
  if (samples.gyroAvailable) applyLevelRateFactor(pass, samples);
  applyConvergenceFactor(pass, samples, gnss);
  // The levels need their defaults before the bank and the references run, since estimators are
  // handed this array to adjust.
  fillWarningLevels(samples, gnss.getWarningLevel());
  if (samples.accAvailable && samples.bothPressures && samples.gyroAvailable && samples.magAvailable)
    runAirspeedBank(pass, samples, gnss.getWarningLevel(), gnss.getMagneticVariation());
  // Updated before the references are chosen, so the first slow pass can already use the bank.
  if (samples.bothPressures && samples.airspeed < LOW_AIRSPEED) lowAirspeedTime = pass.now;
  selectReferences(pass, samples, gnss);
  calibrateAndFuse(pass, samples);
  if (pass.debug) pass.debug << gyroFusion.getDebugOutput();
}

void FusionAttitudeStage::feedEstimators(FusionSamples& s, double now, double variation) {
  const bool recommendation = headingRecommendation;
  estimators.forEach([&](IRotationEstimation& e) {
    // Time and heading recommendation go in first, then just the samples this pass really has, and
    // the constants are calculated last, when all inputs of the pass are in place.
    e.setIterationTime(now);
    e.setHeadingRecommendation(recommendation, variation);
    if (s.accAvailable) {
      e.setAcc_rel(&s.acc, now);
      e.setBluredAcc_rel(&s.blurredAcc, s.blurredAccTime);
    }
    if (s.magAvailable) {
      e.setMag_rel(&s.mag, now);
      e.setBluredMag_rel(&s.blurredMag, s.blurredMagTime);
    }
    if (s.gyroAvailable) {
      e.setGyro_rel(&s.gyro, now);
      e.setBluredGyro_rel(&s.blurredGyro, s.blurredGyroTime);
      e.setDeltaRotation(&s.delta, s.deltaStart, s.deltaEnd);
    }
    if (s.bothPressures) e.setTrueAirspeed(&s.airspeed, now);
    e.calculateMultiPassConstants();
  });
}

void FusionAttitudeStage::applyLevelRateFactor(FusionPass& pass, const FusionSamples& samples) {
  const Vector levelRate = samples.integrated * samples.gyro;
  // Both averages are updated even while the factor is suspended, so they are already settled when
  // the delay ends.
  const Vector slow = slowLevelRate.update(levelRate, pass.now);
  const Vector fast = fastLevelRate.update(levelRate, pass.now);
  if (pass.now - connectionTime < RATE_FACTOR_DELAY) {
    pass.debug << "ebc: normal forced\n";
    return;
  }
  // The worst of four values counts. The fast average reacts to the start of a rotation, the slow
  // one keeps the factor down for a while after it. Y, the rotation about the vertical, is left
  // out, so a flat turn alone does not lower the factor.
  const double f = std::min({rateReliability(fast.Z, LEVEL_RATE), rateReliability(slow.Z, LEVEL_RATE),
                             rateReliability(fast.X, LEVEL_RATE), rateReliability(slow.X, LEVEL_RATE)});
  pass.debug << "ebc f: " << f << "\n";
  // Scales the gap between slerp and 1, so a smaller factor means a weaker pull: slerp 0.9 with f
  // = 0.1 becomes 0.99, and f = 1 leaves it unchanged.
  slerp = 1 - (1 - slerp) * f;
}

void FusionAttitudeStage::applyConvergenceFactor(FusionPass& pass, FusionSamples& samples,
                                                 const FusionGNSSStage& gnss) {
  const double now = pass.now;
  // Exponential average weighted by elapsed time, so it does not depend on the pass rate. A step
  // of 1 ms or less is skipped without moving the time, and its duration counts in the next step.
  const auto stepSlowAverage = [this, now](double value) {
    const double dt = now - slowConvergenceTime;
    if (dt <= SLOW_CONVERGENCE_STEP) return;
    const double e = std::exp(-dt * SLOW_CONVERGENCE_RATE);
    slowConvergence = slowConvergence * e + value * (1 - e);
    slowConvergenceTime = now;
  };
  // After a calibration slerp is left alone for 5 s. The pass that ends the wait credits the whole
  // gap since the last step as full convergence: after 5 s an average of 0.5 rises to about 0.56.
  // The factor itself applies from the following pass.
  if (!convergenceActive) {
    if (now - resetTime <= CONVERGENCE_RESET_WAIT) return;
    stepSlowAverage(1.0);
    convergenceActive = true;
    return;
  }
  const Vector jerk = samples.blurredJerk();
  double c = std::max(0.0, std::min(1.0, 1 - (std::sqrt(jerk.X * jerk.X + jerk.Z * jerk.Z) - JERK_OFFSET) * JERK_SCALE));
  const bool tilted = samples.integrated.getUpVector().Y < FORCING_UP;
  // Needs a good GNSS fix, because the ground speed is part of the condition. While the tilt
  // lasts, the forcing time is renewed on each pass, so the 2 s run from the last tilted one.
  if (tilted && pass.fix.groundSpeed >= FORCING_SPEED_KT && gnss.getQuality() == FusionGNSSStage::GOOD) {
    pass.debug << "normal convergence forced\n";
    forcingTime = now;
    c = 1;
  } else if (now - forcingTime < FORCING_SECONDS) {
    pass.debug << "normal convergence forced\n";
    c = 1;
  }
  // A forced 1 goes through the hold as well, so a lower value held from before can still be used
  // until its time is up.
  c = held(c, convergenceHold, convergenceHoldTime, now);
  // Keeps long disturbed phases from stopping convergence. With a steady factor of 0 the slow
  // average sinks from 1 below 0.5 after about 27 s; from then on 0.2 is raised to 0.5 and 0.8 to
  // 0.88. The raised value feeds the average.
  if (slowConvergence < 0.5) c = std::max(0.5, std::min(1.1 * c, 1.0));
  stepSlowAverage(c);
  slerp = 1 - (1 - slerp) * c;
  pass.debug << "factor: " << c << "\n";
}

void FusionAttitudeStage::fillWarningLevels(const FusionSamples& samples, ISensor::WarningLevel gps) {
  // Later assignments override earlier ones: general defaults first, then the types that depend on
  // GPS, then those that start as wrong until an estimator changes them, and last those that
  // depend on a sensor being available.
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type)
    levels[type] = type >= ISensorData::UAT_UPLINK ? ISensor::WRONG : ISensor::GOOD;
  for (int type : {ISensorData::GPS, ISensorData::POSITION, ISensorData::ALTITUDE, ISensorData::GROUND_SPEED,
                   ISensorData::VERTICAL_SPEED})
    levels[type] = gps;
  for (int type : {ISensorData::ATTITUDE, ISensorData::HEADING, ISensorData::ACCELERATION}) levels[type] = ISensor::WRONG;
  levels[ISensorData::TURN_RATE] = samples.gyroAvailable ? ISensor::GOOD : ISensor::WRONG;
  levels[ISensorData::AIR_SPEED] = samples.bothPressures ? ISensor::GOOD : ISensor::WRONG;
}

double FusionAttitudeStage::referenceWeight(FusionEstimators::Companion& companion, const Matrix3x3& reference,
                                            double now) {
  // Differentiates the reference matrix and turns the rate with the reference itself, so X and Z
  // are again the level axes. The companion keeps state between passes and therefore must see one
  // and the same estimator's references, in time order.
  const Vector rate = companion.derivative.update(reference, now);
  const Vector average = companion.averageRate.update(reference * rate, now);
  if (now - connectionTime < RATE_FACTOR_DELAY) {
    if (companion.debug) *companion.debug << "frd normal forced\n";
    return slerp;
  }
  // Example: an average of 0.0698 rad/s on one axis gives f = 0.55, which turns a slerp of 0.9
  // into a weight of 0.945. Each companion has its own hold, so one unsteady reference does not
  // weaken the others.
  double f = std::min(rateReliability(average.X, REFERENCE_RATE), rateReliability(average.Z, REFERENCE_RATE));
  f = held(f, companion.hold, companion.holdTime, now);
  if (companion.debug) *companion.debug << "frd f: " << f << "\n";
  return 1 - (1 - slerp) * f;
}

void FusionAttitudeStage::runAirspeedBank(FusionPass& pass, FusionSamples& s, ISensor::WarningLevel gps,
                                          double variation) {
  const double v = s.airspeed;
  const double q = 0.5 * AIR_DENSITY * v * v;
  // The lower bound is clamped because at low speed q is smaller than the span and the root would
  // be of a negative number.
  const double low = std::sqrt(std::max(0.0, 2 * (q - BANK_PRESSURE_SPAN) / AIR_DENSITY));
  const double high = std::sqrt(2 * (q + BANK_PRESSURE_SPAN) / AIR_DENSITY);
  // The wider of the two distances is used on both sides, then cut at zero. At 20 m/s the bounds
  // are 16.87 and 22.70, so d is 3.13 and the range 16.87 to 23.13 m/s. At 5 m/s it is 0 to 11.85
  // m/s: the slower the aircraft, the wider the relative range.
  const double d = std::max(high - v, v - low);
  const double start = std::max(0.0, v - d);
  const double span = v + d - start;
  for (int i = 0; i < FusionEstimators::BANK_SIZE; ++i) {
    SpeedAndGyrAndAccRotationEstimation& member = estimators.bankMember(i);
    member.setWarningLevels(levels, gps);
    member.setIterationTime(pass.now);
    member.setHeadingRecommendation(headingRecommendation, variation);
    member.setAcc_rel(&s.acc, pass.now);
    member.setMag_rel(&s.mag, pass.now);
    member.setGyro_rel(&s.gyro, pass.now);
    member.setDeltaRotation(&s.delta, s.deltaStart, s.deltaEnd);
    // Member 0 stands for no airspeed at all. Members 1 to 10 divide the range evenly, both ends
    // included, hence the division by 9.
    double speed = i == 0 ? 0 : start + span * (i - 1) / 9;
    member.setTrueAirspeed(&speed, pass.now);
    member.calculateRotationMatrix(bankResults[i]);
    // The bank is computed whenever its samples exist, even if other references are chosen, so its
    // companions have current averages when the airspeed drops.
    bankWeights[i] = referenceWeight(estimators.bankCompanion(i), bankResults[i], pass.now);
  }
}

void FusionAttitudeStage::selectReferences(FusionPass& pass, const FusionSamples& samples,
                                           const FusionGNSSStage& gnss) {
  // Everything the fusion reads is reset first, since the branches below set only what differs.
  // The bank, for example, leaves the tag null, and the particles leave the gyro check off.
  references.clear();
  weights.clear();
  reliability = Vector(0, 0, 0);
  setTag = nullptr;
  gyroCheckAllowed = false;
  choose = true;
  const ISensor::WarningLevel gps = gnss.getWarningLevel();
  const int mode = exchange.settings.referenceMode;
  if (mode == 3) return addParticleReferences(pass, gps);
  if (mode == 5) return addBankReferences(pass);
  if (mode == 1 || mode == 2) {
    pass.debug << "ref: manual: " << exchange.settings.estimatorType << "\n";
    return addTypedReferences(pass, {exchange.settings.estimatorType}, gps);
  }
  // Reached by mode 4 and by values outside 0 to 5. Mode 0 goes on to the automatic choice below.
  if (mode != 0) {
    pass.debug << "ref: delta\n";
    return addTypedReferences(pass, {IRotationEstimationFactory::DELTA_ROTATION}, gps);
  }
  const int airspeedType = IRotationEstimationFactory::SPEED_AND_GYRO_AND_ACC;
  const int groundspeedType = IRotationEstimationFactory::GROUNDSPEED_AND_GYRO_AND_ACC;
  const int deltaType = IRotationEstimationFactory::DELTA_ROTATION;
  if (gnss.isUsable()) {
    if (samples.bothPressures) {
      pass.debug << "ref: airspeed, groundspeed, delta\n";
      return addTypedReferences(pass, {airspeedType, groundspeedType, deltaType}, gps);
    }
    pass.debug << "ref: groundspeed, delta\n";
    return addTypedReferences(pass, {groundspeedType, deltaType}, gps);
  }
  if (samples.bothPressures) {
    // The same samples that let run() fill the bank in this pass, so results of an earlier pass
    // are not taken here. The 10 s after the last low airspeed prevent switching back and forth
    // around 20 m/s.
    const bool bankUsable = samples.accAvailable && samples.gyroAvailable && samples.magAvailable;
    if (pass.now - lowAirspeedTime < LOW_AIRSPEED_SECONDS && bankUsable) return addBankReferences(pass);
    pass.debug << "ref: airspeed\n";
    return addTypedReferences(pass, {airspeedType}, gps);
  }
  // Neither usable GNSS nor airspeed remains here. With too few satellites, or when the last speed
  // shows movement, the speed is treated as unknown and a whole range is tried; otherwise the
  // aircraft counts as nearly stationary.
  if (pass.fix.satelliteCount < MIN_SATELLITES || pass.fix.groundSpeed > STATIONARY_SPEED_KT)
    return addParticleReferences(pass, gps);
  pass.debug << "ref: groundspeed, delta\n";
  addTypedReferences(pass, {groundspeedType, deltaType}, gps);
}

void FusionAttitudeStage::addTypedReferences(FusionPass& pass, std::initializer_list<int> types,
                                             ISensor::WarningLevel gps) {
  uintptr_t tag = 0;
  Vector reliabilitySum(0, 0, 0);
  // The order of the types matters: publishedAttitude() takes the first reference when it cannot
  // use the gyro attitude.
  for (int type : types) {
    IRotationEstimation* e = estimators.get(type);
    if (!e) continue;
    // Combined before the estimator is asked for its matrix, so the tag depends on which
    // estimators are present and not on which of them deliver in this pass. The order has no
    // influence on it.
    tag ^= reinterpret_cast<uintptr_t>(e);
    Matrix3x3 reference;
    if (!e->calculateRotationMatrix(reference)) {
      // An estimator that judges its validity by the GPS level learns it even while it has no
      // reference; its levels stay out of the published ones.
      ISensor::WarningLevel scratch[ISensorData::TYPE_COUNT];
      std::copy(std::begin(levels), std::end(levels), scratch);
      e->setWarningLevels(scratch, gps);
      continue;
    }
    e->setWarningLevels(levels, gps);
    references.push_back(reference);
    weights.push_back(referenceWeight(estimators.companion(type), reference, pass.now));
    reliabilitySum += e->getAxisReliability();
  }
  setTag = reinterpret_cast<void*>(tag);
  // Also guards the division below. With no reference the reliability stays zero and the gyro
  // check stays off.
  if (references.empty()) return;
  reliability = reliabilitySum / static_cast<double>(references.size());
  gyroCheckAllowed = true;
}

void FusionAttitudeStage::addParticleReferences(FusionPass& pass, ISensor::WarningLevel gps) {
  pass.debug << "particles:" << PARTICLES << " maxV: " << particleLimit << "\n";
  choose = false;
  IRotationEstimation* e = estimators.get(IRotationEstimationFactory::FIXED_VELOCITY_DELTA_ROTATION);
  if (!e) return;
  e->setWarningLevels(levels, gps);
  for (int i = 0; i < PARTICLES; ++i) {
    // One estimator is reused for all hypotheses, so its speed must be set before each
    // calculation. With a limit of 60 the speeds run from 0 to 60 in steps of about 1.22, and the
    // last one leaves the estimator at the limit.
    e->setFallbackSpeed(i / static_cast<double>(PARTICLES - 1) * particleLimit);
    Matrix3x3 reference;
    e->calculateRotationMatrix(reference);
    references.push_back(reference);
    // The plain slerp is used, without a companion: successive matrices here differ by assumed
    // speed, not by time, so a rotation rate between them would mean nothing.
    weights.push_back(slerp);
  }
  reliability = e->getAxisReliability();
  setTag = e;
}

void FusionAttitudeStage::addBankReferences(FusionPass& pass) {
  pass.debug << "tas particles\n";
  references.assign(std::begin(bankResults), std::end(bankResults));
  weights.assign(std::begin(bankWeights), std::end(bankWeights));
  // Member 0, the one with zero airspeed, speaks for the whole bank in both reliability and gyro
  // calibration.
  reliability = estimators.bankMember(0).getAxisReliability();
  gyroCheckAllowed = estimators.bankMember(0).usableForGyroCalibration();
}

void FusionAttitudeStage::calibrateAndFuse(FusionPass& pass, const FusionSamples& samples) {
  std::lock_guard<std::mutex> lock(exchange.calibrationLock);
  FusionExchange::Calibration& calibration = exchange.calibration;
  // Runs before the checks that may leave early. While a calibration is pending the waits restart
  // on each pass, so they effectively count from the pass that applies it.
  if (calibration.installationMatrixChanged || calibration.biasChanged) {
    convergenceActive = false;
    connectionTime = resetTime = pass.now;
  }
  // Leaving here keeps the change flags set, so a calibration that arrives while the source is
  // disconnected or paused is applied later.
  IRawSource* source = exchange.rawSource;
  if (!source || !source->getConnectivity() || calibration.rawInputPaused || !samples.accAvailable ||
      !samples.gyroAvailable)
    return;
  if (calibration.installationMatrixChanged) {
    source->setCalibrationMatrix(thread, calibration.installationMatrix);
    gyroFusion.setCalibrationMatrix(calibration.installationMatrix);
  }
  // A new bias takes the place of the fusion in this pass, and the automatic calibration restarts
  // from it. A new installation matrix alone does not skip the fusion.
  if (calibration.biasChanged) {
    const Vector& bias = calibration.gyroBias;
    source->setCalibrationBias(thread, bias.X, bias.Y, bias.Z, calibration.accLenBias);
    gyroFusion.resetAutoCalib();
    gyroFusion.OnManuallyCalibrated(calibration.manualCalibrationTime, calibration.restCalibrationTime);
  } else {
    Matrix3x3 result;
    // The blended matrix goes to the source. samples.integrated is not changed, so this pass still
    // publishes the attitude from before the blend.
    if (gyroFusion.fuseN(pass.now, samples.integrated, references, weights, setTag, reliability, result, choose))
      source->setInterpolatedMatrix(thread, result);
    if (gyroCheckAllowed) applyAutomaticCalibration(*source, pass.now);
  }
  // Cleared under the same lock that covered their use, so a request made under that lock cannot
  // slip in between and be lost.
  calibration.biasChanged = false;
  calibration.installationMatrixChanged = false;
}

void FusionAttitudeStage::applyAutomaticCalibration(IRawSource& source, double now) {
  Vector offset;
  // The caller must hold the calibration lock, as the shared bias is changed below.
  if (!gyroFusion.checkGyroOffset(now, offset, GYRO_OFFSET_WINDOW, GYRO_OFFSET_RATE_CHANGE)) return;
  FusionExchange::Calibration& calibration = exchange.calibration;
  // The offset is a correction on top of the current bias. The change flag stays unset, so neither
  // the convergence wait nor the 20 s delay starts.
  calibration.gyroBias += offset;
  diagText("autocalib: offset: " + degreesPerSecond(offset) + " new calib: " + degreesPerSecond(calibration.gyroBias) +
           "\n");
  const Vector& bias = calibration.gyroBias;
  source.setCalibrationBias(thread, bias.X, bias.Y, bias.Z, calibration.accLenBias);
}

bool FusionAttitudeStage::publishedAttitude(FusionPass& pass, const FusionSamples& samples,
                                            Matrix3x3& attitude) const {
  const int mode = exchange.settings.referenceMode;
  // These modes show the first reference instead of the gyro attitude. The other modes fall back
  // to it when there is no gyro.
  const bool referenceOnly = mode == 2 || mode > 5;
  if (referenceOnly) pass.debug << "Mode: only refRot";
  if (!referenceOnly && samples.gyroAvailable) {
    attitude = samples.integrated;
    return true;
  }
  if (references.empty()) return false;
  attitude = references.front();
  return true;
}

void FusionAttitudeStage::publish(FusionPass& pass, const FusionSamples& samples, const FusionGNSSStage& gnss) {
  std::lock_guard<std::mutex> lock(exchange.dataLock);
  FusionData& out = exchange.published;
  // Taken over after run(), so a new speed, which is also the upper end of the particle range,
  // acts from the next pass on.
  if (exchange.fallbackSpeedChanged) {
    exchange.fallbackSpeedChanged = false;
    const double speed = exchange.fallbackSpeed;
    estimators.forEach([speed](IRotationEstimation& e) { e.setFallbackSpeed(speed); });
    particleLimit = speed;
  }
  std::copy(std::begin(levels), std::end(levels), exchange.warningsPublished);
  const uint32_t stamp =
      samples.gyroAvailable ? static_cast<uint32_t>(samples.intakeTime * 1000) : static_cast<uint32_t>(getMilliSecs());
  Matrix3x3 attitude;
  if (publishedAttitude(pass, samples, attitude)) {
    out.attitude.matrix = attitude;
    out.attitude.timeStamp = stamp;
    // Heading comes from two matrix elements: m02 = -1 and m22 = 0 give -90 degrees, published as
    // 270.
    out.heading.heading = wrap360(std::atan2(attitude.m02, attitude.m22) * DEGREES_PER_RADIAN);
    out.heading.timeStamp = stamp;
  } else {
    // Without a reference there is no attitude to give: the last one stays, marked as wrong.
    exchange.warningsPublished[ISensorData::ATTITUDE] = ISensor::WRONG;
    exchange.warningsPublished[ISensorData::HEADING] = ISensor::WRONG;
  }
  gnss.publishRecords(out, pass);
  out.turnRate.turnRate =
      (samples.blurredGyro.Y - exchange.settings.rollContribution * samples.blurredGyro.Z) * DEGREES_PER_RADIAN;
  out.turnRate.timeStamp = stamp;
  out.acceleration.x = samples.blurredAcc.X;
  out.acceleration.y = samples.blurredAcc.Y;
  out.acceleration.z = samples.blurredAcc.Z;
  // The values are written either way; a stamp of 0 tells that there was no accelerometer sample.
  out.acceleration.timeStamp = samples.accAvailable ? static_cast<uint32_t>(samples.intakeTime * 1000) : 0;
  publishRaw(pass, samples);
  publishAirData(samples, stamp);
  // Must stay last, because it replaces the attitude, heading and turn rate written above.
  if (!exchange.settings.useAHRS) publishGNSSOnly(pass);
}

void FusionAttitudeStage::publishRaw(FusionPass& pass, const FusionSamples& samples) {
  Raw_Data& raw = exchange.published.raw;
  raw.gps = pass.rawFix;
  raw.nmea = pass.rawNMEA;
  raw.accAvail = samples.accAvailable;
  raw.gyrAvail = samples.gyroAvailable;
  raw.magAvail = samples.magAvailable;
  raw.gpsAvail = pass.fixObtained;
  raw.acc = samples.acc;
  raw.gyr = samples.gyro;
  raw.mag = samples.mag;
  raw.m = samples.integrated;
  // The reader may skip passes, so the deltas are multiplied up, older ones on the left, until it
  // has taken the data. Then the accumulation restarts with this pass's delta, and deltaT0 to
  // deltaT1 spans what the product covers.
  if (exchange.dataTaken) {
    exchange.dataTaken = false;
    accumulatedDelta = samples.delta;
    accumulationStart = samples.deltaStart;
  } else {
    accumulatedDelta = accumulatedDelta * samples.delta;
  }
  raw.delta = accumulatedDelta;
  raw.deltaT0 = accumulationStart;
  raw.deltaT1 = samples.deltaEnd;
}

void FusionAttitudeStage::publishAirData(const FusionSamples& samples, uint32_t stamp) {
  FusionData& out = exchange.published;
  // Marks a missing value. The records are stamped even then, so a fresh stamp alone does not
  // prove a measurement.
  const double unset = -300;
  out.insidePressure.pressure = samples.insidePressureAvailable ? samples.insidePressureFilter.getValue() : unset;
  out.outsidePressure.pressure = samples.staticAvailable ? samples.staticFilter.getValue() : unset;
  out.insideTemperature.temperature = samples.temperatureAvailable ? samples.temperature : unset;
  out.outsideTemperature.temperature = samples.oatAvailable ? samples.oat : unset;
  for (auto* record : {&out.insidePressure, &out.outsidePressure}) record->timeStamp = stamp;
  for (auto* record : {&out.insideTemperature, &out.outsideTemperature}) record->timeStamp = stamp;
  // Without both pressures the airspeed record keeps its previous value and stamp.
  if (!samples.staticAvailable || !samples.totalAvailable) return;
  const double total = samples.totalFilter.getValue(), staticPressure = samples.staticFilter.getValue();
  // Noise can put the total pressure at or below the static one when standing; that counts as zero
  // speed.
  out.airSpeed.airSpeed =
      total > staticPressure ? calcIndicatedAirspeed(total, staticPressure) / units::METRES_PER_SECOND_PER_KNOT : 0;
  out.airSpeed.timeStamp = stamp;
}

void FusionAttitudeStage::publishGNSSOnly(FusionPass& pass) {
  FusionData& out = exchange.published;
  const double track = pass.fix.groundTrack;
  exchange.warningsPublished[ISensorData::ATTITUDE] = ISensor::WRONG;
  out.attitude.matrix = createYawMatrix(track / DEGREES_PER_RADIAN);
  out.heading.heading = track;
  // A fix is added once, however many passes see it. Repeats would look like a constant track and
  // pull the derived turn rate towards zero.
  if (pass.fix.timeStamp != lastTrackStamp) headingHistory.addSample(track, pass.now);
  lastTrackStamp = pass.fix.timeStamp;
  out.turnRate.turnRate = headingHistory.getDerivative()->newest().value;
}
