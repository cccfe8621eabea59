#ifndef VANTREL_GYROFUSION_H
#define VANTREL_GYROFUSION_H

#include "EfficientLowPassFilter.h"
#include "Quaternion.h"
#include "SampleList.h"
#include "matrix.h"

#include <vector3d.h>

#include <string>
#include <utility>
#include <vector>

// Blends the gyro-integrated attitude towards the reference rotations of the estimators, by a share
// that grows with the elapsed time and a weight that falls with the disagreement of the tilts.
// Beside it: drift estimation (the corrections that blending applies are the gyro's residual
// offset; once that rate has settled, checkGyroOffset hands out a correction) and rest detection
// (steady acceleration and gyro rate below 1 kt are averaged over 10-second windows, giving a gyro
// offset and an accelerometer scale error). Angles are radians, times the fusion clock in seconds.
class GyroFusion {
 public:
  using Vector = irr::core::vector3d<double>;
  using Candidate = std::pair<double, Quaternion>;

  // The results of detectRest.
  enum RestState { RESTING = 0, REST_WINDOW_COMPLETE = 1, MOVING = 2 };

  // autoCalibFactor: gain of the automatic offset correction. restAccThreshhold: limit of the
  // smoothed acceleration derivative (m/s³) at rest; restGyrThreshhold: of the smoothed angular
  // acceleration (degrees/s²). autoCalibRecoveryTime (s): how long the automatic correction takes
  // to regain full strength after a manual or rest calibration.
  GyroFusion(double autoCalibFactor, double restAccThreshhold, double restGyrThreshhold, double autoCalibRecoveryTime);

  // One blending step over the references, each with its keep factor (the share of the difference
  // left after one second). `choose` takes the best-agreeing reference alone instead of blending
  // all. False (out untouched) less than 25 ms after the last step; with no reference the identity.
  bool fuseN(double now, Matrix3x3 gyroAttitude, const std::vector<Matrix3x3>& references,
             const std::vector<double>& keepFactors, void* source, Vector axisReliability, Matrix3x3& out,
             bool choose);
  // One reference; inactive, or too soon after the last step: out is the gyro attitude and false.
  bool fuse(bool active, double now, Matrix3x3 gyroAttitude, Matrix3x3 reference, double keepFactor, void* source,
            Vector axisReliability, Matrix3x3& out);
  // Up to two references, each used only when its flag is set.
  bool fuse2(bool useFirst, bool useSecond, double now, Matrix3x3 gyroAttitude, Matrix3x3 first, Matrix3x3 second,
             double firstKeep, double secondKeep, void* source, Vector axisReliability, Matrix3x3& out);

  // The weighted combination in list order; returns the total weight (0 and the identity for none).
  static double slerpN(Quaternion& out, const std::vector<Candidate>& candidates);
  // The first candidate of the greatest weight; its index (0 and the identity for none).
  static int chooseN(Quaternion& out, const std::vector<Candidate>& candidates);
  static double slerp2(Quaternion& out, double firstWeight, const Quaternion& first, double secondWeight,
                       const Quaternion& second);
  // out = from moved towards `to` by the share 1 - keep^dt; returns the angle between the two.
  static double singleFuse(Matrix3x3& out, Matrix3x3& from, Matrix3x3& to, double keepFactor, double dt);
  static double singleFuseQ(Quaternion& out, Quaternion& from, Quaternion& to, double keepFactor, double dt);
  // The weight of a tilt disagreement: (1 - angle/pi)^32, at least 1e-7.
  static double angle2weight(double angle);

  // Registers the reference source; a change restarts drift estimation.
  void hlp_fuseSet(void* source, double now);
  // Accumulates the correction blending applied, once a source has been in use for 30 s.
  void autoCalib(Matrix3x3& gyroAttitude, Matrix3x3& fused, double now, double dt);
  // True with a gyro offset correction (rad/s) once the drift rate has settled over minWindow
  // seconds, its change staying within maxRateChangeDeg degrees/s².
  bool checkGyroOffset(double now, Vector& correction, double minWindow, double maxRateChangeDeg);
  bool getCalibratedAssumption(double now);
  void OnManuallyCalibrated(double manualTime, double restTime);
  void resetAutoCalib();
  void resetConvergence();
  // Stores the transpose of the installation calibration matrix.
  void setCalibrationMatrix(Matrix3x3& installation);
  // The magnetometer takes no part in the decision.
  RestState detectRest(Vector acc, Vector mag, Vector gyro, double groundSpeedKt, double now);
  // The offset to apply (rad/s) and 9.81 minus the length of the mean acceleration of the last
  // completed rest window.
  void getRestParams(Vector& gyroOffset, double& accError) const;
  void resetAverages(double now);
  // The diagnostic text of the last blending step that had references.
  const std::string& getDebugOutput() const;

 private:
  void restartDriftEstimation();
  void trackSource(void* source, double now);
  // The gyro attitude moved towards the reference, weighted by the agreement of the two tilts.
  Candidate blendCandidate(const Quaternion& gyro, const Quaternion& gyroTilt, const Matrix3x3& reference,
                           double keepFactor, double dt) const;
  // The candidates joined into `out` (or the best chosen), with the diagnostic text of the step.
  void combine(const std::vector<Candidate>& candidates, const std::vector<double>& keepFactors, bool choose,
               double now, Quaternion& out);
  void driftStep(Matrix3x3& gyroAttitude, Matrix3x3& fused, double now, double dt);
  void startRestWindow(const Vector& acc, const Vector& gyro, double now);

  // Blending
  double lastFuseTime;
  void* currentSource = nullptr;
  double sourceSince;
  EfficientLowPassFilter<double, double> keepFilter;
  // What the diagnostic text of the last step says; the text is written only when asked for.
  struct StepReport {
    bool chosen = false;
    int chosenIndex = 0;
    double appliedKeep = 0;
    double filteredKeep = 0;
  };
  StepReport lastStep;
  mutable std::string debugOutput;
  mutable bool debugOutputStale = false;
  // Reused from step to step.
  std::vector<Candidate> stepCandidates;

  // Drift estimation
  Vector correctionSum{0, 0, 0};
  Vector driftRate;
  Vector driftRateChange;
  double calibStart;
  Vector axisWeights{0, 0, 0};
  double manualCalibrationTime;
  double restCalibrationTime;
  int autoCalibCount = 0;
  Matrix3x3 calibrationMatrix;

  // Rest detection
  bool atRest = false;
  double restWindowStart = 0;
  SampleList<Vector> accHistory;
  SampleList<Vector> gyroHistory;
  Vector accMean{0, 0, 0};
  Vector gyroMean{0, 0, 0};
  int accCount = 0;
  int gyroCount = 0;
  Vector accRestMean{0, 0, 0};
  Vector gyroRestMean{0, 0, 0};

  // Configuration
  double autoCalibFactor;
  double restAccThreshhold;
  double restGyrThreshhold;
  double autoCalibRecoveryTime;
};

#endif
