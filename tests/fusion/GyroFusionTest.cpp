#include "GyroFusion.h"
#include "ManualClock.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

// The rotation angle between two attitudes.
double angleBetween(const Matrix3x3& a, const Matrix3x3& b) { return Quaternion(a).angleWith(Quaternion(b)); }

const Vector FULL_TRUST(1, 1, 1);
int sourceA, sourceB;

GyroFusion makeFusion() { return GyroFusion(0.4, 0.1, 0.24, 600); }

// A gyro that drifts about the vertical at `bias` rad/s, pulled towards a level reference every
// 0.1 s from `from` to `to`. Returns the first gyro-offset correction handed out (zero if none)
// and the time it came.
Vector runDrift(GyroFusion& fusion, double from, double to, double bias, double* when = nullptr) {
  Matrix3x3 attitude;
  const std::vector<Matrix3x3> references{Matrix3x3()};
  const std::vector<double> keep{0.5};
  for (double t = from; t <= to; t += 0.1) {
    const Matrix3x3 drifted = attitude * createYawMatrix(bias * 0.1);
    fusion.fuseN(t, drifted, references, keep, &sourceA, FULL_TRUST, attitude, false);
    Vector correction;
    if (fusion.checkGyroOffset(t, correction, 60, 0.1)) {
      if (when) *when = t;
      return correction;
    }
  }
  return Vector(0, 0, 0);
}

}  // namespace

TEST(GyroFusion, StepsComeAtLeast25MillisecondsApart) {
  ManualClock clock(100);
  GyroFusion fusion = makeFusion();
  const std::vector<Matrix3x3> references{createYawMatrix(1.0)};
  const std::vector<double> keep{0.5};
  Matrix3x3 out = createPitchMatrix(0.3);
  EXPECT_TRUE(fusion.fuseN(101.0, Matrix3x3(), references, keep, &sourceA, FULL_TRUST, out, false));
  Matrix3x3 untouched = createPitchMatrix(0.3);
  EXPECT_FALSE(fusion.fuseN(101.02, Matrix3x3(), references, keep, &sourceA, FULL_TRUST, untouched, false));
  EXPECT_NEAR(angleBetween(untouched, createPitchMatrix(0.3)), 0, 1e-12);
  ASSERT_TRUE(fusion.fuseN(101.03, Matrix3x3(), references, keep, &sourceA, FULL_TRUST, out, false));
  EXPECT_NEAR(angleBetween(out, Matrix3x3()), 1.0 * (1 - std::pow(0.5, 0.03)), 1e-9);
  EXPECT_EQ(fusion.getDebugOutput().rfind("slerp: ", 0), 0u);
}

TEST(GyroFusion, KeepFactorLeavesItsShareOfTheDifferenceAfterOneSecond) {
  struct Case {
    double keep, share;
  } cases[] = {{0.5, 0.5}, {1.0, 0.0}, {0.0, 1.0}};
  for (const Case& c : cases) {
    ManualClock clock(100);
    GyroFusion fusion = makeFusion();
    Matrix3x3 out;
    ASSERT_TRUE(fusion.fuseN(101, Matrix3x3(), {createYawMatrix(1.0)}, {c.keep}, &sourceA, FULL_TRUST, out, false));
    EXPECT_NEAR(angleBetween(out, Matrix3x3()), c.share, 1e-9) << c.keep;
  }
}

TEST(GyroFusion, ReferencesWeighedByTheAgreementOfTheirTilt) {
  EXPECT_DOUBLE_EQ(GyroFusion::angle2weight(0), 1);
  EXPECT_NEAR(GyroFusion::angle2weight(0.1), 0.36, 0.005);
  EXPECT_NEAR(GyroFusion::angle2weight(0.5), 0.0039, 0.0002);
  EXPECT_DOUBLE_EQ(GyroFusion::angle2weight(3.141592654), 1e-7);

  ManualClock clock(100);
  GyroFusion fusion = makeFusion();
  // A heading reference that agrees in tilt and one tilted by 0.5 rad: the second barely counts.
  const std::vector<Matrix3x3> references{createYawMatrix(0.2), createPitchMatrix(0.5)};
  Matrix3x3 out;
  ASSERT_TRUE(fusion.fuseN(101, Matrix3x3(), references, {0.0, 0.0}, &sourceA, FULL_TRUST, out, false));
  EXPECT_LT(angleBetween(out, createYawMatrix(0.2)), 0.005);
  // Chosen instead of blended: the best one alone, the first of equal ones.
  ASSERT_TRUE(fusion.fuseN(102, Matrix3x3(), references, {0.0, 0.0}, &sourceA, FULL_TRUST, out, true));
  EXPECT_NEAR(angleBetween(out, createYawMatrix(0.2)), 0, 1e-9);
  Quaternion chosen;
  EXPECT_EQ(GyroFusion::chooseN(chosen, {{0.5, Quaternion(0, 0, 0, 1)}, {0.5, Quaternion(1, 0, 0, 0)}}), 0);
  // No reference: the identity.
  ASSERT_TRUE(fusion.fuseN(103, createYawMatrix(1), {}, {}, &sourceA, FULL_TRUST, out, false));
  EXPECT_NEAR(angleBetween(out, Matrix3x3()), 0, 1e-12);
}

TEST(GyroFusion, DriftIsCorrectedOnlyOnceItHasSettledOnOneSource) {
  ManualClock clock(0);
  GyroFusion fusion = makeFusion();
  double when = 0;
  const Vector correction = runDrift(fusion, 1, 200, 0.01, &when);
  // 30 s with the source before accumulating, then more than 60 s of accumulation.
  EXPECT_NEAR(when, 1 + 30 + 60, 0.15);
  // The gyro turned one way, the correction turns back: 0.4 of the rate, at about half the window.
  EXPECT_LT(correction.Y, -0.01 * 0.4 * 0.45);
  EXPECT_GT(correction.Y, -0.01 * 0.4 * 0.6);
  EXPECT_NEAR(correction.X, 0, 1e-9);

  // A change of source starts over.
  GyroFusion switching = makeFusion();
  runDrift(switching, 1, 50, 0.01);
  Matrix3x3 out;
  switching.fuseN(50.05, Matrix3x3(), {Matrix3x3()}, {0.5}, &sourceB, FULL_TRUST, out, false);
  EXPECT_GT(runDrift(switching, 50.1, 200, 0.01, &when).getLength(), 0);
  EXPECT_GT(when, 50 + 90);
}

TEST(GyroFusion, CorrectionsRecoverSlowlyAfterACalibration) {
  struct Case {
    double manualAgo, restAgo, factor;
  } cases[] = {
      {61, 1e9, std::pow(61.0 / 600, 6.6439)},  // practically nothing
      {600, 1e9, 1.0},
      {1e9, 100, std::pow(2.5 * 100 / 600, 6.6439)},
      {1e9, 240, 1.0},  // a rest calibration is trusted again 2.5 times sooner
  };
  ManualClock clock(0);
  GyroFusion baseline = makeFusion();
  double when = 0;
  const double full = runDrift(baseline, 1, 200, 0.01, &when).Y;
  for (const Case& c : cases) {
    GyroFusion fusion = makeFusion();
    fusion.OnManuallyCalibrated(when - c.manualAgo, when - c.restAgo);
    EXPECT_NEAR(runDrift(fusion, 1, 200, 0.01).Y, full * c.factor, std::fabs(full) * 1e-6) << c.manualAgo;
  }
  GyroFusion fresh = makeFusion();
  EXPECT_FALSE(fresh.getCalibratedAssumption(1000));
  fresh.OnManuallyCalibrated(1000, -1e9);
  EXPECT_TRUE(fresh.getCalibratedAssumption(1000));
}

TEST(GyroFusion, RestWindowsOfTenSeconds) {
  ManualClock clock(0);
  GyroFusion fusion = makeFusion();
  const Vector acc(0, -9.71, 0), gyro(0.01, -0.02, 0);
  EXPECT_EQ(fusion.detectRest(acc, Vector(), gyro, 0.9, 100.0), GyroFusion::MOVING);  // rates against the start
  EXPECT_EQ(fusion.detectRest(acc, Vector(), gyro, 0.9, 100.1), GyroFusion::RESTING);
  int completed = 0;
  double firstCompleted = 0;
  for (double t = 100.2; t < 125; t += 0.1) {
    if (fusion.detectRest(acc, Vector(), gyro, 0.9, t) != GyroFusion::REST_WINDOW_COMPLETE) continue;
    if (++completed == 1) firstCompleted = t;
  }
  EXPECT_EQ(completed, 2);
  EXPECT_NEAR(firstCompleted, 110.1, 0.15);
  Vector offset;
  double accError = 0;
  fusion.getRestParams(offset, accError);
  EXPECT_NEAR(accError, 0.1, 1e-9);
  EXPECT_NEAR(offset.X, -0.01, 1e-12);
  EXPECT_NEAR(offset.Y, 0.02, 1e-12);
  EXPECT_EQ(fusion.detectRest(acc, Vector(), gyro, 1.0, 125.1), GyroFusion::MOVING);
  EXPECT_EQ(fusion.detectRest(acc, Vector(), gyro, 0.9, 125.2), GyroFusion::RESTING);

  // For half the recovery time after a manual calibration nothing counts as rest.
  fusion.OnManuallyCalibrated(100, -1e9);
  EXPECT_EQ(fusion.detectRest(acc, Vector(), gyro, 0.0, 399.0), GyroFusion::MOVING);
}
