/*
 * Pulls a gyro attitude toward reference attitudes and learns the gyro's drift from the
 * corrections this takes. fuse, fuse2 and fuseN note the reference source, blend once enough time
 * has passed and hand the result to driftStep, which feeds autoCalib. checkGyroOffset turns the
 * accumulated drift rate into a correction and opens a new window. Separately, detectRest averages
 * accelerometer and gyro readings at rest, and getRestParams reads the last completed averages.
 * The drift window, axis weights and calibration times are shared between these paths.
 */
#include "GyroFusion.h"

#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using Vector = GyroFusion::Vector;

namespace {

// A blending step follows the last one after at least this many seconds.
constexpr double MIN_STEP = 0.025;
constexpr double SLERP_THRESHOLD = 0.05;
// The applied keep factor's low-pass filter (diagnostics only): time constant about 39 s.
constexpr double KEEP_FILTER_RATE = 0.02558427881104495;
constexpr double KEEP_FILTER_MIN_STEP = 0.001;
// Drift accumulation starts this long after a change of reference source.
constexpr double SOURCE_SETTLE_SECONDS = 30.0;
// The drift rate before it is known; larger than any limit, so no correction is handed out.
constexpr double UNKNOWN_RATE = 99999;
// "Ten years before program start": no calibration has happened yet.
constexpr double LONG_AGO = -315576000;
// The accumulation window reaches its full weight after this many seconds.
constexpr double WINDOW_RAMP_SECONDS = 120;
// Exponent of the recovery after a calibration: a tenth of the recovery time gives about 2.3e-7.
constexpr double RECOVERY_EXPONENT = 6.6439;
// A rest calibration is trusted again this many times faster than a manual one.
constexpr double REST_RECOVERY_SPEEDUP = 2.5;
// Calibrated for good after this many automatic corrections.
constexpr int TRUSTED_CORRECTIONS = 20;
constexpr double REST_WINDOW_SECONDS = 10;
constexpr double REST_MAX_GROUND_SPEED_KT = 1.0;
constexpr double GYRO_FUSION_GRAVITY = 9.81;
// The histories of the rest detector: an initial sample far from any real one, 1 ms spacing, one
// second of blur.
const Vector HISTORY_START(9999, 9999, 9999);
constexpr double HISTORY_SPACING = 0.001;
constexpr double HISTORY_BLUR = 1.0;

SampleList<Vector>* newHistory() {
  return new SampleList<Vector>(HISTORY_START, 0.0, nullptr, HISTORY_SPACING, HISTORY_BLUR);
}

Vector componentProduct(const Vector& a, const Vector& b) { return Vector(a.X * b.X, a.Y * b.Y, a.Z * b.Z); }

}  // namespace

GyroFusion::GyroFusion(double autoCalibFactor, double restAccThreshhold, double restGyrThreshhold,
                       double autoCalibRecoveryTime)
    : lastFuseTime(getSecs()),
      sourceSince(lastFuseTime),
      keepFilter(KEEP_FILTER_RATE, KEEP_FILTER_MIN_STEP),
      driftRate(UNKNOWN_RATE, UNKNOWN_RATE, UNKNOWN_RATE),
      driftRateChange(UNKNOWN_RATE, UNKNOWN_RATE, UNKNOWN_RATE),
      calibStart(lastFuseTime),
      manualCalibrationTime(LONG_AGO),
      restCalibrationTime(LONG_AGO),
      accHistory(HISTORY_START, 0.0, newHistory(), HISTORY_SPACING, HISTORY_BLUR),
      gyroHistory(HISTORY_START, 0.0, newHistory(), HISTORY_SPACING, HISTORY_BLUR),
      autoCalibFactor(autoCalibFactor),
      restAccThreshhold(restAccThreshhold),
      restGyrThreshhold(restGyrThreshhold),
      autoCalibRecoveryTime(autoCalibRecoveryTime) {}

// The rates start at a huge value, so the first autoCalib step after a restart shows a huge rate
// change and checkGyroOffset holds back until at least the second. The axis weights are cleared
// too; a caller that needs them must set them afterwards.
void GyroFusion::restartDriftEstimation() {
  correctionSum = Vector(0, 0, 0);
  driftRate = driftRateChange = Vector(UNKNOWN_RATE, UNKNOWN_RATE, UNKNOWN_RATE);
  axisWeights = Vector(0, 0, 0);
  calibStart = getSecs();
}

void GyroFusion::trackSource(void* source, double now) {
  if (source == currentSource) return;
  restartDriftEstimation();
  currentSource = source;
  sourceSince = now;
}

void GyroFusion::hlp_fuseSet(void* source, double now) { trackSource(source, now); }

GyroFusion::Candidate GyroFusion::blendCandidate(const Quaternion& gyro, const Quaternion& gyroTilt,
                                                 const Matrix3x3& reference, double keepFactor, double dt) const {
  // The weight compares tilts only, so a reference that differs just in heading keeps full weight.
  const Quaternion referenceTilt(removeHeadingFromMatrix(reference));
  Quaternion blended;
  // Raising the keep factor to dt makes the pull independent of the call rate: with 0.9, one step
  // of 1 s goes 0.1 of the way, and two of 0.5 s also leave 0.9 of the distance.
  blended.slerp(gyro, Quaternion(reference), 1 - std::pow(keepFactor, dt), SLERP_THRESHOLD);
  return {angle2weight(gyroTilt.angleWith(referenceTilt)), blended};
}

bool GyroFusion::fuseN(double now, Matrix3x3 gyroAttitude, const std::vector<Matrix3x3>& references,
                       const std::vector<double>& keepFactors, void* source, Vector axisReliability, Matrix3x3& out,
                       bool choose) {
  // Must run before the weights are stored, because a change of source clears them.
  trackSource(source, now);
  axisWeights = axisReliability;
  const double dt = now - lastFuseTime;
  // lastFuseTime stays as it is, so short intervals add up to a full step; unlike fuse, this
  // return leaves out unwritten.
  if (dt < MIN_STEP) return false;
  const Quaternion gyro(gyroAttitude), gyroTilt(removeHeadingFromMatrix(gyroAttitude));
  stepCandidates.clear();
  for (size_t i = 0; i < references.size() && i < keepFactors.size(); ++i)
    stepCandidates.push_back(blendCandidate(gyro, gyroTilt, references[i], keepFactors[i], dt));
  Quaternion combined;
  if (!stepCandidates.empty()) combine(stepCandidates, keepFactors, choose, now, combined);
  out = combined.toMatrix();
  driftStep(gyroAttitude, out, now, dt);
  lastFuseTime = now;
  return true;
}

void GyroFusion::combine(const std::vector<Candidate>& candidates, const std::vector<double>& keepFactors,
                         bool choose, double now, Quaternion& out) {
  double appliedKeep = 0;
  int chosen = 0;
  if (choose) {
    chosen = chooseN(out, candidates);
    appliedKeep = keepFactors[chosen];
  } else {
    double weighted = 0, total = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      weighted += candidates[i].first * keepFactors[i];
      total += candidates[i].first;
    }
    slerpN(out, candidates);
    // The weights from angle2weight are at least 1e-7, so total is above zero. Weights 1 and 0.5
    // with keep factors 0.9 and 0.6 give 1.2 / 1.5 = 0.8.
    appliedKeep = weighted / total;
  }
  lastStep = {choose, chosen, appliedKeep, keepFilter.update(appliedKeep, now)};
  debugOutputStale = true;
}

// Formats the text only on the first call after a step; the reference is to the cached string,
// which a later call may rewrite.
const std::string& GyroFusion::getDebugOutput() const {
  if (!debugOutputStale) return debugOutput;
  char text[160];
  if (lastStep.chosen) {
    std::snprintf(text, sizeof text, "chosen: %d slerp: %g\nav slerp: %g\n", lastStep.chosenIndex,
                  1 - lastStep.appliedKeep, 1 - lastStep.filteredKeep);
  } else {
    std::snprintf(text, sizeof text, "slerp: %g\nav slerp: %g\n", 1 - lastStep.appliedKeep, 1 - lastStep.filteredKeep);
  }
  debugOutput = text;
  debugOutputStale = false;
  return debugOutput;
}

bool GyroFusion::fuse(bool active, double now, Matrix3x3 gyroAttitude, Matrix3x3 reference, double keepFactor,
                      void* source, Vector axisReliability, Matrix3x3& out) {
  trackSource(source, now);
  axisWeights = axisReliability;
  if (!active) restartDriftEstimation();
  const double dt = now - lastFuseTime;
  // Inactive calls do not move lastFuseTime, so the first blend after a pause covers the whole
  // gap: keep factor 0.9 after 10 s pulls 0.65 of the way to the reference, unless
  // resetConvergence was called.
  if (!active || dt < MIN_STEP) {
    out = gyroAttitude;
    return false;
  }
  Quaternion blended;
  blended.slerp(Quaternion(gyroAttitude), Quaternion(reference), 1 - std::pow(keepFactor, dt), SLERP_THRESHOLD);
  out = blended.toMatrix();
  driftStep(gyroAttitude, out, now, dt);
  lastFuseTime = now;
  return true;
}

bool GyroFusion::fuse2(bool useFirst, bool useSecond, double now, Matrix3x3 gyroAttitude, Matrix3x3 first,
                       Matrix3x3 second, double firstKeep, double secondKeep, void* source, Vector axisReliability,
                       Matrix3x3& out) {
  trackSource(source, now);
  axisWeights = axisReliability;
  const double dt = now - lastFuseTime;
  if (useFirst != useSecond) {
    if (useSecond && dt < MIN_STEP) restartDriftEstimation();
    return fuse(true, now, gyroAttitude, useFirst ? first : second, useFirst ? firstKeep : secondKeep, source,
                axisReliability, out);
  }
  if (!useFirst) restartDriftEstimation();
  if (!useFirst || dt < MIN_STEP) {
    out = gyroAttitude;
    return false;
  }
  const Quaternion gyro(gyroAttitude), gyroTilt(removeHeadingFromMatrix(gyroAttitude));
  const Candidate a = blendCandidate(gyro, gyroTilt, first, firstKeep, dt);
  const Candidate b = blendCandidate(gyro, gyroTilt, second, secondKeep, dt);
  Quaternion joined;
  slerp2(joined, a.first, a.second, b.first, b.second);
  out = joined.toMatrix();
  driftStep(gyroAttitude, out, now, dt);
  lastFuseTime = now;
  return true;
}

double GyroFusion::slerpN(Quaternion& out, const std::vector<Candidate>& candidates) {
  if (candidates.empty()) {
    out = Quaternion();
    return 0;
  }
  Quaternion rotation = candidates.front().second;
  double total = candidates.front().first;
  for (size_t i = 1; i < candidates.size(); ++i) {
    const double w = candidates[i].first;
    if (total + w < 1e-6) continue;
    // Each candidate pulls by its share of the weight so far: weights 1, 1 and 2 give steps of 1/2
    // and 2/4, so the last counts for half of the result.
    rotation.slerp(rotation, candidates[i].second, w / (total + w), SLERP_THRESHOLD);
    total += w;
  }
  out = rotation;
  return total;
}

// The first of several equal weights wins, since only a greater one replaces the best. An empty
// list also returns 0, so a caller must check for candidates before using the result as an index.
int GyroFusion::chooseN(Quaternion& out, const std::vector<Candidate>& candidates) {
  out = Quaternion();
  int best = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].first > candidates[best].first) best = static_cast<int>(i);
  }
  if (!candidates.empty()) out = candidates[best].second;
  return best;
}

double GyroFusion::slerp2(Quaternion& out, double firstWeight, const Quaternion& first, double secondWeight,
                          const Quaternion& second) {
  // With next to no weight on both sides the first rotation is taken as it is, which avoids
  // dividing by nearly zero.
  if (firstWeight + secondWeight < 1e-6) {
    out = first;
    return firstWeight;
  }
  out.slerp(first, second, secondWeight / (firstWeight + secondWeight), SLERP_THRESHOLD);
  return firstWeight + secondWeight;
}

double GyroFusion::singleFuse(Matrix3x3& out, Matrix3x3& from, Matrix3x3& to, double keepFactor, double dt) {
  Quaternion q, a(from), b(to);
  const double angle = singleFuseQ(q, a, b, keepFactor, dt);
  out = q.toMatrix();
  return angle;
}

double GyroFusion::singleFuseQ(Quaternion& out, Quaternion& from, Quaternion& to, double keepFactor, double dt) {
  out.slerp(from, to, 1 - std::pow(keepFactor, dt), SLERP_THRESHOLD);
  return from.angleWith(to);
}

// The base falls from 1 for equal tilts to 0 at half a turn; the floor keeps a far-off reference
// from having no weight at all.
double GyroFusion::angle2weight(double angle) {
  return std::max(1e-7, powSAM(1 - angle / 3.141592654, 32));
}

void GyroFusion::driftStep(Matrix3x3& gyroAttitude, Matrix3x3& fused, double now, double dt) {
  if (now - sourceSince > SOURCE_SETTLE_SECONDS) {
    autoCalib(gyroAttitude, fused, now, dt);
  } else {
    // Moving the start along while the source settles makes the averaging window begin only when
    // accumulation does.
    calibStart = now;
  }
}

void GyroFusion::autoCalib(Matrix3x3& gyroAttitude, Matrix3x3& fused, double now, double dt) {
  // This is the turn from the gyro attitude to the fused one, in the gyro attitude's own axes.
  // Summed as rotation vectors and divided by the window length, it gives a mean drift rate: 0.001
  // rad in each of 10 steps per second is 0.01 rad/s.
  const Quaternion correction(gyroAttitude.getTranspose() * fused);
  double x = 0, y = 0, z = 0, angle = 0;
  correction.toAngleAxis(x, y, z, angle);
  correctionSum += calibrationMatrix * (Vector(x, y, z) * angle);
  const Vector newRate = correctionSum / (now - calibStart);
  driftRateChange = (newRate - driftRate) / dt;
  driftRate = newRate;
}

bool GyroFusion::checkGyroOffset(double now, Vector& correction, double minWindow, double maxRateChangeDeg) {
  correction = Vector(0, 0, 0);
  if (now - calibStart <= minWindow) return false;
  const double limit = maxRateChangeDeg / DEGREES_PER_RADIAN;
  if (std::fabs(driftRateChange.X) > limit || std::fabs(driftRateChange.Y) > limit ||
      std::fabs(driftRateChange.Z) > limit)
    return false;
  const double window = std::min((now - calibStart) / WINDOW_RAMP_SECONDS, 1.0);
  // Corrections fade back in after a calibration: at half the recovery time the factor is 0.5 to
  // the power 6.6439, about 0.01, and from the full time on it is 1.
  const double manual = std::pow(std::min((now - manualCalibrationTime) / autoCalibRecoveryTime, 1.0), RECOVERY_EXPONENT);
  const double rest = std::pow(
      std::min(REST_RECOVERY_SPEEDUP * (now - restCalibrationTime) / autoCalibRecoveryTime, 1.0), RECOVERY_EXPONENT);
  correction = componentProduct(driftRate, axisWeights) * (rest * manual * window * autoCalibFactor);
  // The restart clears the weights, so they are saved and put back for the next window.
  const Vector weights = axisWeights;
  restartDriftEstimation();
  axisWeights = weights;
  calibStart = now;
  ++autoCalibCount;
  return true;
}

// Has a lasting effect: a call within the recovery time of either calibration sets the count to
// 20, so later calls stay true after that time is over.
bool GyroFusion::getCalibratedAssumption(double now) {
  if (now - manualCalibrationTime <= autoCalibRecoveryTime || now - restCalibrationTime <= autoCalibRecoveryTime) {
    autoCalibCount = TRUSTED_CORRECTIONS;
    return true;
  }
  return autoCalibCount >= TRUSTED_CORRECTIONS;
}

void GyroFusion::OnManuallyCalibrated(double manualTime, double restTime) {
  manualCalibrationTime = manualTime;
  restCalibrationTime = restTime;
}

void GyroFusion::resetAutoCalib() { restartDriftEstimation(); }

// Drops the time since the last blend, so the next one covers only the time from now.
void GyroFusion::resetConvergence() { lastFuseTime = getSecs(); }

// The transpose is the inverse only if installation is a pure rotation.
void GyroFusion::setCalibrationMatrix(Matrix3x3& installation) { calibrationMatrix = installation.getTranspose(); }

GyroFusion::RestState GyroFusion::detectRest(Vector acc, Vector, Vector gyro, double groundSpeedKt, double now) {
  const Vector calibratedGyro = calibrationMatrix * gyro;
  accHistory.addSample(acc, now);
  gyroHistory.addSample(calibratedGyro, now);
  // The blurred jerks (hundreds of samples each) only where the cheap conditions leave rest possible.
  const bool resting = now - manualCalibrationTime > 0.5 * autoCalibRecoveryTime &&
                       groundSpeedKt < REST_MAX_GROUND_SPEED_KT &&
                       accHistory.getDerivative()->calcLastValueBlured().getLength() < restAccThreshhold &&
                       gyroHistory.getDerivative()->calcLastValueBlured().getLength() * DEGREES_PER_RADIAN <
                           restGyrThreshhold;
  if (!resting) {
    atRest = false;
    return MOVING;
  }
  if (!atRest) {
    atRest = true;
    startRestWindow(acc, calibratedGyro, now);
    return RESTING;
  }
  // The sample that ends a window is not part of its means but becomes the first of the next
  // window.
  if (now - restWindowStart >= REST_WINDOW_SECONDS) {
    accRestMean = accMean;
    gyroRestMean = gyroMean;
    startRestWindow(acc, calibratedGyro, now);
    return REST_WINDOW_COMPLETE;
  }
  // Running mean: with 3 samples averaging 2, a new value of 6 gives 2 * 3/4 + 6/4 = 3.
  accMean = accMean * (accCount / (accCount + 1.0)) + acc / (accCount + 1.0);
  gyroMean = gyroMean * (gyroCount / (gyroCount + 1.0)) + calibratedGyro / (gyroCount + 1.0);
  ++accCount;
  ++gyroCount;
  return RESTING;
}

void GyroFusion::startRestWindow(const Vector& acc, const Vector& gyro, double now) {
  restWindowStart = now;
  accMean = acc;
  gyroMean = gyro;
  accCount = gyroCount = 1;
}

// Meaningful once detectRest has returned REST_WINDOW_COMPLETE. The offset is the negated mean
// rate, so adding it to a reading cancels the bias; a mean acceleration of length 9.75 gives an
// accError of 0.06.
void GyroFusion::getRestParams(Vector& gyroOffset, double& accError) const {
  gyroOffset = -gyroRestMean;
  accError = GYRO_FUSION_GRAVITY - accRestMean.getLength();
}

// A count of 0 makes the next running-mean step take its sample alone. atRest and the means of the
// last complete window stay as they are.
void GyroFusion::resetAverages(double now) {
  accMean = gyroMean = Vector(0, 0, 0);
  accCount = gyroCount = 0;
  restWindowStart = now;
}
