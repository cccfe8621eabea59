/*
 * Checks the estimators that turn blurred sensor vectors into an attitude, and the list of
 * rotation steps that are multiplied over a time window. The tests hand in values with their
 * times, ask for the matrix and read a heading from it; warning levels are checked separately.
 * Pure yaw keeps the sums of the first list tests simple, while the last test mixes three axes and
 * compares with a plain product.
 */
#include "AccAndMagAt0VelocityRotationEstimationFactory.h"
#include "DeltaRotationList.h"
#include "GyroAccMagAtVnoRotationEstimationFactory.h"
#include "UnitMatrixRotationEstimationFactory.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using Vector = irr::core::vector3d<double>;

namespace {

// The heading (degrees, -180 to 180) of a rotation about the vertical.
double unwrappedHeadingOf(const Matrix3x3& m) { return std::atan2(m.m02, m.m22) * DEGREES_PER_RADIAN; }

// The angle is in hundredths of a radian. Yaw steps add up, and every selection of 1, 2 and 4 has
// its own sum, so the heading alone tells which steps were taken.
DeltaRotation step(double yawHundredths, double start, double end) {
  return {createYawMatrix(yawHundredths / 100), start, end};
}

// The four levels start as MAYBE_WRONG, so a GOOD or WRONG read back was written by the estimator.
ISensor::WarningLevel levelsAfter(IRotationEstimation& e, ISensor::WarningLevel gps, int index) {
  ISensor::WarningLevel levels[4] = {ISensor::MAYBE_WRONG, ISensor::MAYBE_WRONG, ISensor::MAYBE_WRONG,
                                     ISensor::MAYBE_WRONG};
  e.setWarningLevels(levels, gps);
  return levels[index];
}

}  // namespace

TEST(DeltaRotationList, IntegrationWindowAndDropping) {
  DeltaRotationList list(10.0);
  EXPECT_NEAR(unwrappedHeadingOf(list.integrate(0, 100, 0)), 0, 1e-12);
  list.addSample(step(1, 9.999, 10.2));  // starts exactly 1 ms early: taken
  list.addSample(step(2, 10.2, 10.4));
  list.addSample(step(4, 10.4, 11.5));   // ends after the window
  EXPECT_NEAR(unwrappedHeadingOf(list.integrate(10.0, 10.4)), 3 * DEGREES_PER_RADIAN / 100, 1e-9);
  DeltaRotationList early(10.0);
  early.addSample(step(1, 9.9989, 10.2));  // 1.1 ms early: not taken, but erased as it ended before 10.3
  early.addSample(step(2, 10.2, 10.4));
  EXPECT_NEAR(unwrappedHeadingOf(early.integrate(10.0, 10.4, 10.3)), 2 * DEGREES_PER_RADIAN / 100, 1e-9);
  EXPECT_EQ(early.size(), 1u);
}

TEST(DeltaRotationList, EntriesOlderThanTheAgeLimitGo) {
  DeltaRotationList list(10.0);
  list.addSample(step(1, 0, 9.998));     // ends 10.002 s before the new start
  list.addSample(step(2, 9.998, 9.9995));  // ends 10.0005 s before it
  list.addSample(step(4, 20, 20.1));
  // The newest step starts at 20 and the limit is 10 s: 2 ms over it is too old, half a
  // millisecond over still passes.
  EXPECT_EQ(list.size(), 2u);
  EXPECT_NEAR(unwrappedHeadingOf(list.integrate(0, 30)), 6 * DEGREES_PER_RADIAN / 100, 1e-9);
}

TEST(AccAndMagAtRest, HeadingFromMagnetometerOrGroundTrack) {
  // With a magnetometer, the ground track wins only while both it and the last moving speed are
  // less than 5 s old; without one, even a track 1000 s old is used. A track of 200 degrees reads
  // as -160 from atan2.
  struct Case {
    const char* what;
    bool mag;
    double trackAge, movingAge;  // seconds before the iteration; negative: never
    double heading;
    ISensor::WarningLevel headingLevel;
  } cases[] = {
      {"recent track while moving", true, 4.9, 4.9, -160, ISensor::MAYBE_WRONG},
      {"track 5.0 s old", true, 5.0, 4.9, 90, ISensor::MAYBE_WRONG},
      {"moving 5.0 s ago", true, 4.9, 5.0, 90, ISensor::MAYBE_WRONG},
      {"standing", true, 1, -1, 90, ISensor::MAYBE_WRONG},
      {"no magnetometer, old track", false, 1000, -1, -160, ISensor::WRONG},
      {"no magnetometer, no track", false, -1, -1, 0, ISensor::WRONG},
  };
  for (const Case& c : cases) {
    AccAndMagAt0VelocityRotationEstimation e;
    const double now = 2000;
    Vector acc(0, -9.81, 0), mag(1, 0, 0);
    e.setBluredAcc_rel(&acc, now);
    e.setBluredMag_rel(c.mag ? &mag : nullptr, now);
    double track = 200, moving = 5.0, slow = 4.99;
    if (c.trackAge >= 0) e.setAverageGroundtrack(&track, now - c.trackAge, now - c.trackAge);
    if (c.movingAge >= 0) e.setAverageGroundspeed(&moving, now - c.movingAge, now - c.movingAge);
    // Given at the iteration time itself: if 4.99 or the null speed below counted as moving, the
    // last movement would be now, and the rows "moving 5.0 s ago" and "standing" would give -160.
    e.setAverageGroundspeed(&slow, now, now);  // too slow to count as moving
    e.setAverageGroundspeed(nullptr, now, now);
    e.setIterationTime(now);
    Matrix3x3 out;
    EXPECT_TRUE(e.calculateRotationMatrix(out)) << c.what;
    EXPECT_NEAR(unwrappedHeadingOf(out), c.heading, 1e-6) << c.what;
    EXPECT_EQ(levelsAfter(e, ISensor::GOOD, 2), c.headingLevel) << c.what;
  }
}

TEST(AccAndMagAtRest, CarriesTheAttitudeForwardWithTheGyroSteps) {
  AccAndMagAt0VelocityRotationEstimation e;
  std::stringstream debug;
  e.setDebugStream(&debug);
  Vector acc(0, -9.81, 0), mag(1, 0, 0);
  e.setBluredAcc_rel(&acc, 10.0);
  e.setBluredMag_rel(&mag, 10.0);
  // The magnetometer gives 90 degrees at 10.0 and only the 0.1 rad step is added, making about
  // 95.73; the earlier 0.5 rad would add another 28.65.
  Matrix3x3 before = createYawMatrix(0.5), after = createYawMatrix(0.1);
  e.setDeltaRotation(&before, 9.0, 9.5);  // before the blurred values: dropped
  e.setDeltaRotation(&after, 10.0, 10.5);
  e.setIterationTime(10.5);
  Matrix3x3 out;
  ASSERT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_NEAR(unwrappedHeadingOf(out), 90 + 0.1 * DEGREES_PER_RADIAN, 1e-6);
  EXPECT_EQ(debug.str().rfind("useGt: 0 dtgt: ", 0), 0u);
  EXPECT_EQ(levelsAfter(e, ISensor::MAYBE_WRONG, 1), ISensor::MAYBE_WRONG);  // the GPS level
  EXPECT_EQ(levelsAfter(e, ISensor::GOOD, 3), ISensor::GOOD);
  EXPECT_TRUE(e.usableForGyroCalibration());
}

TEST(GyroAccMagAtCruiseSpeed, BankFromTheYawRate) {
  GyroAccMagAtVnoRotationEstimation e;
  Vector acc(0, -9.81, 0), turning(0, 0.1, 0), mag(1, 0, 0);
  e.setFallbackSpeed(50);
  e.setBluredAcc_rel(&acc, 0);
  e.setBluredGyro_rel(&turning, 0);
  Matrix3x3 out;
  EXPECT_TRUE(e.calculateRotationMatrix(out));
  // 50 m/s times 0.1 rad/s is 5 m/s² sideways against 9.81 down, a bank of about 27 degrees; m10
  // holds its negative sine, about -0.454.
  EXPECT_NEAR(out.m10, std::sin(-std::atan2(5.0, 9.81)), 1e-12);
  Vector still(0, 0, 0);
  e.setBluredGyro_rel(&still, 0);
  e.setBluredMag_rel(&mag, 0);
  EXPECT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_NEAR(unwrappedHeadingOf(out), 90, 1e-6);
  EXPECT_EQ(levelsAfter(e, ISensor::GOOD, 1), ISensor::WRONG);
  EXPECT_EQ(levelsAfter(e, ISensor::GOOD, 3), ISensor::GOOD);
}

TEST(GyroAccMagAtCruiseSpeed, NeedsAccelerationAndGyro) {
  // Each row spoils one input: acceleration too weak, no gyro, no acceleration. A gyro reading of
  // zero is valid, unlike a null pointer.
  Vector weak(0, -0.2, 0), acc(0, -9.81, 0), gyro(0, 0, 0);
  struct Case {
    Vector* acc;
    Vector* gyro;
  } cases[] = {{&weak, &gyro}, {&acc, nullptr}, {nullptr, &gyro}};
  for (const Case& c : cases) {
    GyroAccMagAtVnoRotationEstimation e;
    e.setBluredAcc_rel(c.acc, 0);
    e.setBluredGyro_rel(c.gyro, 0);
    Matrix3x3 out;
    EXPECT_FALSE(e.calculateRotationMatrix(out));
    EXPECT_NEAR(out.m11, 1, 1e-12);  // filled all the same, level without acceleration
  }
}

TEST(RotationEstimationFactories, NamesTypesAndTheUnitMatrix) {
  AccAndMagAt0VelocityRotationEstimationFactory atRest;
  GyroAccMagAtVnoRotationEstimationFactory cruise;
  UnitMatrixRotationEstimationFactory unit;
  struct Case {
    IRotationEstimationFactory* factory;
    const char* name;
    int type;
  } cases[] = {{&atRest, "acc+mag at v=0", 0}, {&cruise, "gyro+acc+mag at Vno", 2}, {&unit, "unit matrix", 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.factory->getName(), c.name);
    EXPECT_EQ(c.factory->getType(), c.type);
    // The caller owns what create returns; the temporary unique_ptr deletes it after the check.
    EXPECT_NE(std::unique_ptr<IRotationEstimation>(c.factory->create()), nullptr);
  }
  std::unique_ptr<IRotationEstimation> identity(unit.create());
  // Starts turned by 1 rad, so a heading of 0 shows that the matrix was overwritten.
  Matrix3x3 out = createYawMatrix(1);
  EXPECT_TRUE(identity->calculateRotationMatrix(out));
  EXPECT_NEAR(unwrappedHeadingOf(out), 0, 1e-12);
  EXPECT_EQ(levelsAfter(*identity, ISensor::GOOD, 2), ISensor::WRONG);
  EXPECT_EQ(levelsAfter(*identity, ISensor::GOOD, 3), ISensor::MAYBE_WRONG);  // untouched
  EXPECT_EQ(identity->getAxisReliability(), Vector(0, 0, 0));
}

// The products kept for ordered steps give the same rotation as multiplying step by step, over
// many steps, across dropped ones, and after a step out of order.
TEST(DeltaRotationList, ProductsMatchTheStepByStepProduct) {
  DeltaRotationList list(1e9);
  std::vector<DeltaRotation> steps;
  const auto add = [&](double start, double end, double angle) {
    // Turns about three axes do not commute, so a product in the wrong order would show.
    const DeltaRotation step{createYawMatrix(angle) * createPitchMatrix(angle / 3) * createRollMatrix(-angle / 2),
                             start, end};
    steps.push_back(step);
    list.addSample(step);
  };
  // The slow reference multiplies the recorded steps in the order they were added. It never
  // forgets one, so "after" stands in for what the list has erased; -1 leaves none out.
  const auto expected = [&](double from, double to, double after) {
    Matrix3x3 product;
    for (const DeltaRotation& s : steps)
      if (s.startTime >= from - 0.001 && s.endTime <= to + 0.001 && s.endTime >= after) product = product * s.rotation;
    return product;
  };
  const auto same = [](const Matrix3x3& a, const Matrix3x3& b) {
    const Vector x(0.3, 0.5, 0.8);
    return (a * x - b * x).getLength() < 1e-9;
  };
  for (int i = 0; i < 5000; ++i) add(i * 0.01, (i + 1) * 0.01, std::sin(i * 0.37) * 0.01);
  // 12.345 falls inside the step from 12.34, which starts 5 ms early and is left out; the first
  // one taken starts at 12.35.
  for (double from : {0.0, 12.345, 40.0})
    EXPECT_TRUE(same(list.integrate(from, from + 7.5), expected(from, from + 7.5, -1))) << from;
  // Erases the steps that ended before 20, which this window does not need, so its own result is
  // unchanged.
  EXPECT_TRUE(same(list.integrate(20, 60, 20), expected(20, 60, -1)));
  EXPECT_TRUE(same(list.integrate(10, 60), expected(10, 60, 20)));  // those that ended before 20 are gone
  add(45.0, 45.5, 0.2);  // starts before the newest step
  // The reference multiplies the late step last, as it was added last, although its times lie
  // inside the run.
  EXPECT_TRUE(same(list.integrate(44.9, 60), expected(44.9, 60, 20)));
  // Comes after a gap of 20 ms, in time order again, so the kept products must carry on correctly
  // past the late step.
  add(50.02, 50.03, -0.1);
  EXPECT_TRUE(same(list.integrate(25, 60), expected(25, 60, 20)));
}
