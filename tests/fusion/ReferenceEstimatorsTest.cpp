/*
 * Feeds attitude estimators with synthetic motion and compares the attitude, validity, reliability
 * and warning levels they give with values worked out by hand. Input comes either from an
 * EstimatorFeed flying a FlightPath or straight through the setters, with times chosen to fall on
 * either side of a limit. In the usual sequence, readings go in with their times, setIterationTime
 * sets the present, and calculateRotationMatrix fills a matrix and returns whether it is valid.
 * Tables of cases build a new estimator for each row, so no state passes between rows; the table
 * of steps for the no-DeltaRotation estimator keeps one on purpose. AccelerationWindow and
 * RotationDerivative are tested by themselves.
 */
#include "AccelerationWindow.h"
#include "DeltaRotationEstimationFactory.h"
#include "DeltaRotationParticleEstimationFactory.h"
#include "FixedVelocityDeltaRotationEstimationFactory.h"
#include "FlightPath.h"
#include "GPSAccDeltaRotationEstimationFactory.h"
#include "GPSAccHighVelLowSDRotationEstimationFactory.h"
#include "GPSAccHighVelNoBlurRotationEstimationFactory.h"
#include "GpsAndAccAtHighVelocitiesRotationEstimationFactory.h"
#include "ManualClock.h"
#include "NoDeltaRotationEstimationFactory.h"
#include "RotationDerivative.h"
#include "SpeedAndGyrAndAccRotationEstimationFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Starts with four GOOD levels, lets the estimator change them in place, and returns the one at
// index, which must be 0 to 3. The call also leaves the GPS level in the estimator, so some tests
// call it only for that effect and drop the result.
ISensor::WarningLevel levelAfter(IRotationEstimation& e, ISensor::WarningLevel gps, int index) {
  ISensor::WarningLevel levels[4] = {ISensor::GOOD, ISensor::GOOD, ISensor::GOOD, ISensor::GOOD};
  e.setWarningLevels(levels, gps);
  return levels[index];
}

}  // namespace

TEST(ReferenceEstimators, FactoriesMakeTheirTypesUnderTheirNames) {
  struct Case {
    // Makers return raw pointers that the caller owns; the loop puts each into a unique_ptr at
    // once. Keeping functions in the table instead of objects means nothing is allocated until its
    // row runs.
    std::function<IRotationEstimationFactory*()> make;
    const char* name;
    int type;
  } cases[] = {
      {[] { return new GpsAndAccAtHighVelocitiesRotationEstimationFactory; }, "gps+acc at high velocities", 1},
      {[] { return new GPSAccHighVelNoBlurRotationEstimationFactory; }, "unblured gps+acc at high velocities", 3},
      {[] { return new DeltaRotationEstimationFactory; }, "DeltaRotations: acc+gps+mag+gyro", 4},
      {[] { return new GPSAccHighVelLowSDRotationEstimationFactory; },
       "gps+acc at high velocities (low standard deviation)", 5},
      {[] { return new GPSAccDeltaRotationEstimationFactory; }, "gps+acc DeltaRotations", 6},
      {[] { return new FixedVelocityDeltaRotationEstimationFactory; },
       "Fixed Velocity DeltaRotations: acc+gps+mag+gyro", 7},
      {[] { return new DeltaRotationParticleEstimationFactory; }, "Particle DeltaRotations: acc+gps+mag+gyro", 8},
      {[] { return new NoDeltaRotationEstimationFactory; }, "No DeltaRotations", 9},
      {[] { return new SpeedAndGyrAndAccRotationEstimationFactory(true); }, "SpeedAndGyroAndAcc", 11},
      {[] { return new SpeedAndGyrAndAccRotationEstimationFactory(false); }, "GroundspeedAndGyroAndAcc", 12},
  };
  for (const Case& c : cases) {
    std::unique_ptr<IRotationEstimationFactory> factory(c.make());
    EXPECT_EQ(factory->getName(), c.name);
    EXPECT_EQ(factory->getType(), c.type);
    // The temporary unique_ptr deletes the estimator at the end of this statement, while its
    // factory still exists.
    EXPECT_NE(std::unique_ptr<IRotationEstimation>(factory->create()), nullptr);
  }
}

// Every reference estimator that corrects for the motion finds the bank and the level pitch of a
// steady coordinated turn, where the accelerometer alone reads level; most within a degree or so.
// The GPS+acc DeltaRotation estimator adds the path's centripetal acceleration, which is
// horizontal, to the banked reading, so it finds atan(sin 25°) = 22.9°. The no-DeltaRotation
// estimator adds the pitch-rate term with the other sign than the speed estimators, which gives
// atan(sin 25° cos 25° / (1 + sin² 25°)) = 18.0°.
TEST(ReferenceEstimators, SteadyCoordinatedTurnGivesTheBank) {
  struct Case {
    const char* what;
    std::function<IRotationEstimation*()> make;
    bool trackAsHeading;
    // One tolerance serves both the bank and the pitch, whose expected value is 0 in every row;
    // only the expected bank changes with the estimator.
    double gpsInterval, bank, tolerance;
  } cases[] = {
      {"type 1",
       [] {
         auto* e = new GpsAndAccAtHighVelocitiesRotationEstimation;
         e->setGPSSigmaOverT(1.0);
         return e;
       },
       false, 1.0, 25, 1.5},
      {"type 3", [] { return new GPSAccHighVelNoBlurRotationEstimation; }, false, 1.0, 25, 1.0},
      {"type 4", [] { return new DeltaRotationEstimation; }, false, 1.0, 25, 1.0},
      {"type 4 on the track", [] { return new DeltaRotationEstimation; }, true, 1.0, 25, 1.0},
      {"type 5", [] { return new GPSAccHighVelLowSDRotationEstimation; }, false, 1.0, 25, 1.0},
      {"type 6", [] { return new GPSAccDeltaRotationEstimation; }, false, 1.0, 22.9, 0.5},
      {"type 7",
       [] {
         // This estimator computes with its fallback speed, not the ground speed it is fed, so the
         // value has to equal the 50 m/s of the path below or the bank would come out wrong.
         auto* e = new FixedVelocityDeltaRotationEstimation;
         e->setFallbackSpeed(50);
         return e;
       },
       false, 1.0, 25, 1.0},
      {"type 8", [] { return new DeltaRotationParticleEstimation; }, false, 1.0, 25, 1.0},
      {"type 9", [] { return new NoDeltaRotationEstimation; }, false, 0.5, 18.0, 2.0},
      {"type 11", [] { return new SpeedAndGyrAndAccRotationEstimation(true); }, false, 1.0, 25, 1.0},
      {"type 12 on the track", [] { return new SpeedAndGyrAndAccRotationEstimation(false); }, true, 1.0, 25, 1.5},
  };
  // At 50 m/s and 25° of bank a coordinated turn has a rate of 9.81 · tan 25° / 50 = 0.0915 rad/s,
  // about 5.2° a second. In the 20 s fed below the aircraft turns through roughly 105°.
  const FlightPath turn(50, 25, 30);
  for (const Case& c : cases) {
    std::unique_ptr<IRotationEstimation> e(c.make());
    EstimatorFeed feed(turn);
    feed.trackAsHeading = c.trackAsHeading;
    feed.gpsInterval = c.gpsInterval;
    feed.run(*e, 20);
    Matrix3x3 out;
    EXPECT_TRUE(e->calculateRotationMatrix(out)) << c.what;
    EXPECT_NEAR(rollOf(out), c.bank, c.tolerance) << c.what;
    EXPECT_NEAR(pitchOf(out), 0, c.tolerance) << c.what;
  }
}

// The heading of the turn now, from the magnetometer or from the ground track carried forward.
TEST(ReferenceEstimators, HeadingOfTheTurnAtThePresent) {
  struct Case {
    const char* what;
    std::function<IRotationEstimation*()> make;
    bool trackAsHeading;
    // The turn goes at about 5.2° a second, so a tolerance of 1° allows a lag of only about 0.2 s.
    // A track one second old that was not carried forward would miss it by about 5°.
    double gpsInterval, tolerance;
  } cases[] = {
      {"type 4, magnetometer", [] { return new DeltaRotationEstimation; }, false, 1.0, 1.0},
      {"type 6, mean track carried forward", [] { return new GPSAccDeltaRotationEstimation; }, true, 1.0, 2.0},
      {"type 9, past track carried forward", [] { return new NoDeltaRotationEstimation; }, true, 0.5, 1.0},
      {"type 12, track carried forward", [] { return new SpeedAndGyrAndAccRotationEstimation(false); }, true, 1.0, 1.0},
  };
  const FlightPath turn(50, 25, 30);
  for (const Case& c : cases) {
    std::unique_ptr<IRotationEstimation> e(c.make());
    EstimatorFeed feed(turn);
    feed.trackAsHeading = c.trackAsHeading;
    feed.gpsInterval = c.gpsInterval;
    feed.run(*e, 20);
    Matrix3x3 out;
    e->calculateRotationMatrix(out);
    // The reference is the path's heading at feed.t, the feed's own time after the run, not at the
    // last GPS value. Folding keeps a difference such as 359° from counting as large, since it
    // becomes -1°.
    EXPECT_NEAR(fold180(headingOf(out) - turn.heading(feed.t)), 0, c.tolerance) << c.what;
  }
}

TEST(AccelerationWindow, TrapezoidMeanHeldToTheEnds) {
  // The argument is the age in seconds up to which samples are kept. The sample of 4 added below
  // would show if it were stored: the first full second would then average about 5 instead of 4,
  // and the mean would be 3.6 instead of 3.2.
  AccelerationWindow window(60.0);
  window.add(Vector(0, 0, 2), 10.0);
  window.add(Vector(0, 0, 4), 10.0005);  // closer than 1 ms to the newest: not stored
  window.add(Vector(0, 0, 6), 11.0);
  window.add(Vector(0, 0, 0), 12.0);
  Vector mean;
  // [9.5, 12]: 2 held back for 0.5 s, then (2+6)/2 and (6+0)/2 for a second each.
  ASSERT_TRUE(window.mean(9.5, 12.0, mean));
  // The integral is 2 · 0.5 + 4 · 1 + 3 · 1 = 8 over 2.5 s, so the mean is 3.2.
  EXPECT_NEAR(mean.Z, (1 + 4 + 3) / 2.5, 1e-12);
  // The result is the value at 12.0, which is 0, and not the 2.4 that interpolating between 11.0
  // and 12.0 would give at the middle of the interval. Because the query discards samples before
  // its start, intervals have to be asked for in rising order of time.
  ASSERT_TRUE(window.mean(11.5, 11.7, mean));  // only samples after the interval: the first of them
  EXPECT_NEAR(mean.Z, 0, 1e-12);
  EXPECT_EQ(window.getSamples().size(), 1u);  // the samples before the interval went on the way
  // The last sample, at 12.0, lies before this interval and none follows it, so there is nothing
  // to average and the call reports failure.
  EXPECT_FALSE(window.mean(12.5, 13.0, mean));
  EXPECT_FALSE(window.mean(12.0, 12.0 + 1e-9, mean));

  // The third sample comes 2 ms after the second, more than the 1 ms spacing, so it is stored. It
  // makes the first one 60.002 s old, just over the limit, and that one is dropped.
  AccelerationWindow ageing(60.0);
  ageing.add(Vector(1, 0, 0), 0.0);
  ageing.add(Vector(2, 0, 0), 60.0);
  EXPECT_EQ(ageing.getSamples().size(), 2u);  // exactly 60 s older stays
  ageing.add(Vector(3, 0, 0), 60.002);
  EXPECT_EQ(ageing.getSamples().front().time, 60.0);
}

TEST(DeltaRotationEstimation, ValidOnceGyroAndAccelerationArrived) {
  Vector acc(0, -9.81, 0);
  Matrix3x3 step;
  // The four rows are the full truth table of the two inputs: either one alone is not enough. No
  // magnetometer, speed or track is given, so validity does not depend on them.
  struct Case {
    bool acc, delta, valid;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    DeltaRotationEstimation e;
    if (c.acc) e.setAcc_rel(&acc, 10);
    if (c.delta) e.setDeltaRotation(&step, 9.99, 10);
    e.setIterationTime(10);
    Matrix3x3 out;
    EXPECT_EQ(e.calculateRotationMatrix(out), c.valid);
  }
}

// While turning, and for a second after a fast turn, the ground-speed change is ignored: the
// estimate then shows no longitudinal acceleration (level pitch) despite speeds of 20 and 24 m/s.
TEST(DeltaRotationEstimation, TurnsIgnoreTheChangeOfSpeed) {
  ManualClock clock;  // the series start at its time, before the times fed however long the run
  // Rates are in degrees per second. averaged means that the speed change was ignored, fastTurn
  // that the evaluation at 100 was remembered as a fast turn. The rows show that 1.6 against 0.5
  // is a turn but not a fast one, while 5.1 from both sources, or 3.1 from the track against a
  // still gyro, is fast.
  struct Case {
    double gpsRate, gyroRate, sinceEvaluation;
    bool averaged, fastTurn;
  } cases[] = {
      {1.6, 0.5, 0, true, false},  // disagreement 1.1
      {1.4, 1.4, 0, false, false},
      {5.1, 5.1, 0, true, true},
      {3.1, 0, 0, true, true},
      {3.1, 0, 0.9, true, true},  // straight again 0.9 s after the fast turn
      {3.1, 0, 1.0, false, true},
  };
  for (const Case& c : cases) {
    DeltaRotationEstimation e;
    Vector acc(0, -9.81, 0);
    e.setAcc_rel(&acc, 100);
    double speed = 20, track0 = 90, track1 = 90 + c.gpsRate;
    // 20 to 24 m/s in 2 s is 2 m/s², which would tilt the estimate by atan(2 / 9.81) = 11.5° if it
    // were used. That is far from the 0.5° limit checked at the end, so the two outcomes cannot be
    // confused.
    e.setAverageGroundspeed(&speed, 98, 98);
    speed = 24;
    e.setAverageGroundspeed(&speed, 100, 100);
    e.setAverageGroundtrack(&track0, 99, 99);
    e.setAverageGroundtrack(&track1, 100, 100);
    // The step covers the 2 s from 98 to 100, so the angle is twice the rate: 1.4° a second
    // becomes 2.8°, converted to radians for createYawMatrix.
    Matrix3x3 turn = createYawMatrix(2 * c.gyroRate / DEGREES_PER_RADIAN);
    e.setDeltaRotation(&turn, 98, 100);
    e.setIterationTime(100);
    Matrix3x3 out;
    e.calculateRotationMatrix(out);
    // The second evaluation flies straight: the same track again gives a track rate of 0, and the
    // gyro step is no rotation. The speed rises once more, so only the memory of the fast turn at
    // 100 can still suppress it, which it does after 0.9 s but no longer after 1.0 s.
    if (c.sinceEvaluation > 0) {
      Matrix3x3 straight;
      e.setAverageGroundtrack(&track1, 100 + c.sinceEvaluation, 100 + c.sinceEvaluation);
      e.setDeltaRotation(&straight, 100, 100 + c.sinceEvaluation);
      e.setAcc_rel(&acc, 100 + c.sinceEvaluation);
      speed = 28;
      e.setAverageGroundspeed(&speed, 100 + c.sinceEvaluation, 100 + c.sinceEvaluation);
      e.setIterationTime(100 + c.sinceEvaluation);
      e.calculateRotationMatrix(out);
    }
    const std::string what = std::to_string(c.gpsRate) + "/" + std::to_string(c.gyroRate) + " after " +
                             std::to_string(c.sinceEvaluation);
    // Both sides are booleans, so a row fails when the speed change is used though it should be
    // ignored, and also the other way round.
    EXPECT_EQ(std::fabs(pitchOf(out)) < 0.5, c.averaged) << what << " pitch " << pitchOf(out);
    // The stored time stays that of the fast turn; the straight evaluation that follows must not
    // move it.
    EXPECT_EQ(e.getLastTurnTime() == 100, c.fastTurn) << what;
  }
}

TEST(DeltaRotationEstimation, TrackRateFoldsThroughNorthAndSurvivesOneMidTime) {
  DeltaRotationEstimation e;
  double first = 350, second = 10, minus = -10;
  e.setAverageGroundtrack(&first, 10, 10);
  e.setAverageGroundtrack(&second, 11, 11);
  // From 350 to 10 the shorter way is +20 through north, not -340, and the mid times are 1 s
  // apart.
  EXPECT_DOUBLE_EQ(e.getTrackRate(), 20);
  // A second track of the same mid time leaves the rate as it was instead of dividing by zero.
  e.setAverageGroundtrack(&minus, 11, 11);
  EXPECT_DOUBLE_EQ(e.getTrackRate(), 20);
  // The evaluation after the repeated mid time makes sure that no NaN reached the matrix by way of
  // the track rate.
  Vector acc(0, -9.81, 0);
  Matrix3x3 step;
  e.setAcc_rel(&acc, 11);
  e.setDeltaRotation(&step, 10.99, 11);
  e.setIterationTime(11);
  Matrix3x3 out;
  ASSERT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_FALSE(std::isnan(out.m00));
}

TEST(DeltaRotationEstimation, MagnetometerHeadingPlusVariationAndItsReliability) {
  DeltaRotationEstimation e;
  Vector acc(0, -9.81, 0), mag(1, 0, 0);  // the negated field to the right: facing 90
  Matrix3x3 step;
  e.setAcc_rel(&acc, 10);
  e.setBluredMag_rel(&mag, 10);
  e.setDeltaRotation(&step, 9.99, 10);
  // The second argument is added to the magnetometer heading: 90 + 3 = 93.
  e.setHeadingRecommendation(false, 3);
  e.setIterationTime(10);
  Matrix3x3 out;
  ASSERT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_NEAR(headingOf(out), 93, 1e-6);
  EXPECT_EQ(e.getAxisReliability(), Vector(1, 0.1, 1));
  // Levels 1 and 2 follow a doubtful GPS, while level 3 stays GOOD. These calls also store the
  // doubtful level in the estimator, and the next evaluation answers by lowering the last
  // reliability from 1 to 0.5.
  EXPECT_EQ(levelAfter(e, ISensor::MAYBE_WRONG, 1), ISensor::MAYBE_WRONG);
  EXPECT_EQ(levelAfter(e, ISensor::MAYBE_WRONG, 2), ISensor::MAYBE_WRONG);
  EXPECT_EQ(levelAfter(e, ISensor::MAYBE_WRONG, 3), ISensor::GOOD);
  e.calculateRotationMatrix(out);
  EXPECT_EQ(e.getAxisReliability(), Vector(1, 0.1, 0.5));
}

TEST(FixedVelocityDeltaRotation, TrackExtrapolatedOnceThenMagnetometer) {
  FixedVelocityDeltaRotationEstimation e;
  Vector acc(0, -9.81, 0), mag(1, 0, 0);
  double speed = 30, t100 = 100, t102 = 102;
  e.setAcc_rel(&acc, 100);
  e.setBluredMag_rel(&mag, 100);
  e.setAverageGroundspeed(&speed, 100, 100);
  e.setAverageGroundtrack(&t100, 99, 99);
  e.setAverageGroundtrack(&t102, 100, 100);  // 2 degrees per second
  std::stringstream debug;
  e.setDebugStream(&debug);
  e.setFallbackSpeed(1.0);
  // The newest track, 102 at time 100, is 3.5 s old here, so it is carried forward to 102 + 3.5 ·
  // 2 = 109. The rate is then set to 0, so a later evaluation cannot add the same turn again.
  e.setIterationTime(103.5);
  Matrix3x3 out;
  e.calculateRotationMatrix(out);
  EXPECT_DOUBLE_EQ(e.getGroundtrack(), 109);
  EXPECT_DOUBLE_EQ(e.getTrackRate(), 0);
  EXPECT_NEAR(headingOf(out), 109, 1e-9);
  EXPECT_EQ(e.getAxisReliability(), Vector(1, 0.5, 1));
  // With the track 6 s old the heading comes from the magnetometer, which reads 90.
  e.setIterationTime(106.0);
  e.setFallbackSpeed(1.5);  // the faster hypotheses write nothing
  e.calculateRotationMatrix(out);
  EXPECT_NEAR(headingOf(out), 90, 1e-6);
  EXPECT_EQ(debug.str(), "using groundtrack\n");
  // A track of -1 resets; the next track's rate counts from -1 at time 0.
  double reset = -1, next = 9;
  // The reset also lets times start over: 0 and 1 are taken although values for 100 came before.
  // The rate is (9 - (-1)) / (1 - 0) = 10.
  e.setAverageGroundtrack(&reset, 0, 0);
  e.setAverageGroundtrack(&next, 1, 1);
  EXPECT_DOUBLE_EQ(e.getTrackRate(), 10);
}

TEST(FixedVelocityDeltaRotation, TurnAtTheFallbackSpeedWhateverTheGroundSpeed) {
  FixedVelocityDeltaRotationEstimation e;
  const FlightPath turn(61.73333328, 20, 0);
  EstimatorFeed feed(turn);
  // No fallback speed is set before this run, so the estimator's default applies, and the bank
  // comes out right only because the path is flown at a matching speed.
  feed.run(e, 10);
  Matrix3x3 out;
  ASSERT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_NEAR(rollOf(out), 20, 0.5);
  // Without speed there is no centripetal term to remove. In a coordinated turn the specific force
  // points along the device's vertical, so the 20° bank reads as 0. The readings already fed are
  // used again; only the speed differs.
  e.setFallbackSpeed(0);  // no speed: the accelerometer alone, which reads level
  e.calculateRotationMatrix(out);
  EXPECT_NEAR(rollOf(out), 0, 0.5);
}

TEST(DeltaRotationParticle, SpeedsTrackChoiceAndFactors) {
  ManualClock clock;  // the series start at its time, before the times fed however long the run
  struct Case {
    const char* what;
    double speedAge, startSpeed, endSpeed;
    bool mag, gpsGood, useTrack;
  } cases[] = {
      {"both above 2.5 with good GPS", 0.5, 2.6, 2.6, true, true, true},
      {"2.5 at one end", 0.5, 2.5, 2.6, true, true, false},
      {"never a magnetometer", 0.5, 0, 0, false, true, true},
      {"GPS not good", 0.5, 2.6, 2.6, true, false, true},  // good within the last 3 s
  };
  // calculateMultiPassConstants decides whether the track is used, so it has to run after
  // setIterationTime and before isUsingTrack is read. Both speeds must lie above 2.5, not at it,
  // unless there has been no magnetometer reading; then the track is used even at a standstill.
  for (const Case& c : cases) {
    DeltaRotationParticleEstimation e;
    Vector acc(0, -9.81, 0), mag(1, 0, 0);
    e.setAcc_rel(&acc, 100);
    if (c.mag) e.setBluredMag_rel(&mag, 100);
    double s0 = c.startSpeed, s1 = c.endSpeed;
    e.setAverageGroundspeed(&s0, 98, 98);
    e.setAverageGroundspeed(&s1, 99, 99);
    e.setIterationTime(100);
    e.calculateMultiPassConstants();
    // The first pass, at 100, saw a good GPS. The second, at 101, sees a doubtful one but still
    // has the good one within reach, so the track stays in use.
    if (!c.gpsGood) {
      levelAfter(e, ISensor::MAYBE_WRONG, 1);
      e.setIterationTime(101);
      e.calculateMultiPassConstants();
    }
    EXPECT_EQ(e.isUsingTrack(), c.useTrack) << c.what;
  }
  // As the newest speed is too old, its value stands for both ends of the interval. The 5 is not
  // used, so no speed change is made up from old data.
  DeltaRotationParticleEstimation e;
  double s = 5;
  e.setAverageGroundspeed(&s, 97.6, 97.6);
  s = 7;
  e.setAverageGroundspeed(&s, 98.8, 98.8);  // the newest speed is 1.2 s old
  e.setIterationTime(100);
  e.calculateMultiPassConstants();
  EXPECT_DOUBLE_EQ(e.getSpeedStart(), 7);
  EXPECT_DOUBLE_EQ(e.getSpeedEnd(), 7);
}

TEST(DeltaRotationParticle, FactorsChangeSpeedAndLongitudinalAcceleration) {
  DeltaRotationParticleEstimation e;
  // The path gains 0.5 m/s² at 30 m/s with the wings level, so the longitudinal reading comes from
  // the speed change alone.
  const FlightPath speeding(30, 0, 0, 0.5);
  EstimatorFeed feed(speeding);
  feed.run(e, 10);
  Matrix3x3 plain;
  ASSERT_TRUE(e.calculateRotationMatrix(plain));
  EXPECT_NEAR(pitchOf(plain), 0, 0.2);  // the speed change explains the longitudinal reading
  // The second factor changes the speed and the first turns on the longitudinal correction. The
  // array is changed further down and handed over again, so each setting is passed by a call of
  // its own.
  double factors[2] = {0, 1};
  e.setCustomData(factors);
  Matrix3x3 faster;
  e.calculateRotationMatrix(faster);
  // Five per cent more speed change: 0.025 m/s² more kinematic acceleration along z, which tilts
  // the gravity estimate forward.
  const auto forwardGravity = [](const Matrix3x3& m) { return std::tan(-pitchOf(m) / DEGREES_PER_RADIAN) * 9.81; };
  // The five per cent are 0.05 · 0.5 = 0.025 m/s², a pitch of only about -0.15°. Turning the angle
  // back into an acceleration lets the expected value be written directly.
  EXPECT_NEAR(forwardGravity(faster), 0.025, 0.001);
  // The largest speed step caps the forward part that the correction uses. At 0.5 it is far above
  // 0.025, so the full 2 · 0.025 is added and the total is 0.075.
  EXPECT_NEAR(e.getMaxSpeedStep(), 0.5, 1e-6);
  // The longitudinal correction adds twice the forward part (below the largest speed step) again.
  factors[0] = 1;
  e.setCustomData(factors);
  Matrix3x3 corrected;
  e.calculateRotationMatrix(corrected);
  EXPECT_NEAR(forwardGravity(corrected), 3 * 0.025, 0.003);
}

TEST(GPSAccDelta, SlowVectorsAndTheVerticalLimit) {
  struct Case {
    const char* what;
    double gsP, gsN, vsP, vsN;
    Vector reading;
    double gravityY, gravityZ;  // kinematic acceleration plus the reading
    bool valid;
  } cases[] = {
      {"slow previous takes the newest direction", 0.9, 5, 0, 0, Vector(0, -9.81, 0), -9.81, 4.1, false},
      {"both slow", 0.5, 0.8, 0, 0, Vector(0, -9.81, 0), -9.81, 0.3, false},
      // A pull-up by atan(25/50): half of that turn gives 100 sin(13.28) = 23 m/s² up, limited to 19.62.
      {"pull-up", 50, 50, 0, 25, Vector(0, -29.43, 5), -9.81, 5, true},
  };
  for (const Case& c : cases) {
    GPSAccDeltaRotationEstimation e;
    Vector reading = c.reading;
    // A constant reading over the whole interval makes its mean equal to the reading. The bound of
    // 100.001 allows for the rounding that builds up in steps of 0.01, so the sample at 100 is not
    // lost.
    for (double t = 99; t <= 100.001; t += 0.01) e.setAcc_rel(&reading, t);
    double track = 0, gs = c.gsP;
    // Only the vertical part of this velocity is set; the level part comes from ground speed and
    // track. With a track of 0 the speed change lies along z: 5 - 0.9 = 4.1 in the first row and
    // 0.8 - 0.5 = 0.3 in the second.
    Vector vel(0, c.vsP, 0);
    e.setAverageGroundtrack(&track, 99, 99);
    e.setAverageGroundspeed(&gs, 99, 99);
    e.setAverageVel_abs(&vel, 99, 99);
    gs = c.gsN;
    vel.Y = c.vsN;
    e.setAverageGroundtrack(&track, 100, 100);
    e.setAverageGroundspeed(&gs, 100, 100);
    e.setAverageVel_abs(&vel, 100, 100);
    e.setGPSFilterResult(GPSFilter::ACCEPTED);
    e.setIterationTime(100.1);
    Matrix3x3 out;
    // The matrix is filled even when the result is reported as not valid, so its tilt is checked
    // in every row.
    EXPECT_EQ(e.calculateRotationMatrix(out), c.valid) << c.what;
    // The up row of the attitude is minus the normalised gravity estimate.
    const Vector up = out.getRow(1);
    // The ratio cancels both the sign and the length of the normalised vector. In the pull-up the
    // limited 19.62 - 29.43 leaves -9.81; without the limit about -6.5 would remain and the ratio
    // would differ.
    EXPECT_NEAR(up.Z / up.Y, c.gravityZ / c.gravityY, 1e-6) << c.what;
  }
}

TEST(GPSAccDelta, LateValuesAndTheConditionsOfValidity) {
  struct Case {
    const char* what;
    std::function<void(GPSAccDeltaRotationEstimation&)> change;
    bool valid;
  } cases[] = {
      {"all good", [](GPSAccDeltaRotationEstimation&) {}, true},
      {"rejected fix", [](GPSAccDeltaRotationEstimation& e) { e.setGPSFilterResult(GPSFilter::REJECTED); }, false},
      {"doubtful rating", [](GPSAccDeltaRotationEstimation& e) { e.setGPSFilterRating(GPSFilter::DOUBTFUL); },
       false},
      {"newest speed 1.5 s old", [](GPSAccDeltaRotationEstimation& e) { e.setIterationTime(101.5); }, false},
      {"GPS judged doubtful", [](GPSAccDeltaRotationEstimation& e) { levelAfter(e, ISensor::MAYBE_WRONG, 1); },
       false},
      // Offered 0.0002 s before the newest time: late, so the slow speed does not replace 30.
      {"late slow speed",
       [](GPSAccDeltaRotationEstimation& e) {
         // The 0.2 ms here is too late, while the 0.05 ms of the next row still counts as in time.
         // A slow speed that is taken makes the estimate invalid, so the validity shows which of
         // the two was stored.
         double slow = 0.5;
         e.setAverageGroundspeed(&slow, 99.9998, 100.1);
       },
       true},
      {"slow speed just in time",
       [](GPSAccDeltaRotationEstimation& e) {
         double slow = 0.5;
         e.setAverageGroundspeed(&slow, 99.99995, 100.1);
       },
       false},
  };
  for (const Case& c : cases) {
    GPSAccDeltaRotationEstimation e;
    Vector acc(0, -9.81, 0);
    e.setAcc_rel(&acc, 99.5);
    double speed = 30, track = 0;
    for (double t : {99.0, 100.0}) {
      e.setAverageGroundspeed(&speed, t, t);
      e.setAverageGroundtrack(&track, t, t);
    }
    e.setGPSFilterResult(GPSFilter::ACCEPTED);
    e.setIterationTime(100.2);
    // The change comes after the good state is complete and can override part of it, such as the
    // iteration time of 100.2. Each row then differs from the valid one in a single point.
    c.change(e);
    Matrix3x3 out;
    EXPECT_EQ(e.calculateRotationMatrix(out), c.valid) << c.what;
  }
  GPSAccDeltaRotationEstimation e;
  // The reliability answers to the filter result alone, with no other input and no evaluation.
  e.setGPSFilterResult(GPSFilter::REJECTED);
  EXPECT_EQ(e.getAxisReliability(), Vector(0.1, 0, 0));
}

TEST(NoDeltaRotation, UsableAfterTheTrackWasFreshForLongerThanItsDelay) {
  NoDeltaRotationEstimation e;
  Vector acc(0, -9.81, 0);
  e.setAcc_rel(&acc, 100);
  double track = 45;
  Matrix3x3 out;
  // The steps run on one estimator and build on each other, so their order matters. The track
  // becomes fresh at 100.0; after exactly 2.75 s the estimate is still held back, and at 102.76
  // the delay has passed.
  struct Step {
    double now;
    NoDeltaRotationEstimation::State state;
  } steps[] = {{100.0, NoDeltaRotationEstimation::TRACK_FRESH},
               {102.75, NoDeltaRotationEstimation::TRACK_FRESH},
               {102.76, NoDeltaRotationEstimation::USABLE}};
  for (const Step& s : steps) {
    e.setAverageGroundtrack(&track, s.now, s.now - 1);
    e.setIterationTime(s.now);
    EXPECT_EQ(e.calculateRotationMatrix(out), s.state == NoDeltaRotationEstimation::USABLE) << s.now;
    EXPECT_EQ(e.getState(), s.state) << s.now;
  }
  // Exactly 2 s after the last track counts as stale.
  e.setIterationTime(102.76 + 1.0 + 2.0);
  EXPECT_FALSE(e.calculateRotationMatrix(out));
  EXPECT_EQ(e.getState(), NoDeltaRotationEstimation::NO_TRACK);
}

TEST(NoDeltaRotation, SpeedFactorOnSlopes) {
  // (a.z + thrust) / 9.81 of 0.6 scales speed and thrust by 1.25; of 0.8 (1.667) or 1.0 not at all.
  struct Case {
    // The ratio acts as the sine of a slope and the factor as one over its cosine: 0.6 gives 1 /
    // sqrt(1 - 0.36) = 1.25. At 1.0 that would divide by zero and at 1.2 it would need the root of
    // a negative number, so the speed stays as it is.
    double accZ, factor;
  } cases[] = {{0.6 * 9.81, 1.25}, {0.8 * 9.81, 1.0}, {1.0 * 9.81, 1.0}, {1.2 * 9.81, 1.0}};
  for (const Case& c : cases) {
    NoDeltaRotationEstimation e;
    std::stringstream debug;
    e.setDebugStream(&debug);
    double speed = 10, track = 0;
    // Ten seconds of steady input take the estimator past its start-up delay. The constant speed
    // keeps the thrust at 0, so the ratio depends on the reading alone.
    for (double t = 90; t <= 100; t += 0.1) {
      Vector acc(0, -9.81, c.accZ);
      e.setAcc_rel(&acc, t);
      e.setAverageGroundspeed(&speed, t, t);
      e.setAverageGroundtrack(&track, t, t - 0.05);
      e.setIterationTime(t);
      Matrix3x3 out;
      e.calculateRotationMatrix(out);
    }
    std::ostringstream expected;
    // The expected line is formatted by a stream as well, so 12.5 and 10 are written the same way
    // on both sides.
    expected << "thrust: 0 v: " << 10 * c.factor << "\n";
    EXPECT_NE(debug.str().rfind(expected.str()), std::string::npos) << c.accZ << "\n" << debug.str().substr(0, 300);
  }
}

TEST(SpeedAndGyroAndAcc, SpeedFadesInFromTwoToFourMetresPerSecond) {
  // A yaw rate of 0.1 rad/s at speed s bends the gravity estimate by s · 0.1 along x.
  struct Case {
    // Between 2 and 4 m/s the speed is weighted by (speed - 2) / 2: at 3.0 the weight is 0.5 and
    // 1.5 is used, at 4.0 the weight is 1 and the whole speed counts.
    double speed, used;
  } cases[] = {{1.9, 0}, {3.0, 1.5}, {4.0, 4.0}, {10.0, 10.0}};
  for (const Case& c : cases) {
    SpeedAndGyrAndAccRotationEstimation e(true);
    Vector acc(0, -9.81, 0), gyro(0, 0.1, 0), mag(0, 0, -1);
    e.setAcc_rel(&acc, 0);
    e.setGyro_rel(&gyro, 0);
    e.setMag_rel(&mag, 0);
    double speed = c.speed;
    e.setTrueAirspeed(&speed, 0);
    Matrix3x3 out;
    ASSERT_TRUE(e.calculateRotationMatrix(out));
    // For 1.5 m/s the sideways part is 1.5 · 0.1 = 0.15 m/s², a bank of about 0.9°. The estimate
    // is valid even in the first row, where the speed has no effect.
    EXPECT_NEAR(std::tan(rollOf(out) / DEGREES_PER_RADIAN) * 9.81, c.used * 0.1, 1e-9) << c.speed;
  }
}

TEST(SpeedAndGyroAndAcc, EachVariantTakesItsOwnSpeedAndTheLevelsFollow) {
  SpeedAndGyrAndAccRotationEstimation air(true), ground(false);
  double speed = 30;
  // Each variant is given the other one's kind of speed first. It must not take it as a
  // substitute, which shows as level 1 being WRONG and gyro calibration being refused.
  air.setAverageGroundspeed(&speed, 1, 1);
  ground.setTrueAirspeed(&speed, 1);
  Vector acc(0, -9.81, 0), gyro(0, 0, 0);
  for (auto* e : {&air, &ground}) {
    e->setAcc_rel(&acc, 1);
    e->setGyro_rel(&gyro, 1);
    EXPECT_EQ(levelAfter(*e, ISensor::GOOD, 1), ISensor::WRONG);  // no speed of its kind
    EXPECT_FALSE(e->usableForGyroCalibration());
  }
  air.setTrueAirspeed(&speed, 2);
  EXPECT_EQ(levelAfter(air, ISensor::GOOD, 1), ISensor::MAYBE_WRONG);  // no track
  EXPECT_FALSE(air.usableForGyroCalibration());
  double track = 10;
  air.setAverageGroundtrack(&track, 2, 1);
  // With its own airspeed and a track present, level 1 is GOOD even under a doubtful GPS, while
  // level 2 still follows the GPS. Gyro calibration needs both the speed and the track.
  EXPECT_EQ(levelAfter(air, ISensor::MAYBE_WRONG, 1), ISensor::GOOD);
  EXPECT_EQ(levelAfter(air, ISensor::MAYBE_WRONG, 2), ISensor::MAYBE_WRONG);
  EXPECT_TRUE(air.usableForGyroCalibration());
  // A null pointer withdraws the accelerometer: the estimate becomes invalid and level 3 WRONG.
  // The matrix starts with a yaw of 1 rad, about 57°, so a heading of 0 proves that the failed
  // call still overwrote it.
  air.setAcc_rel(nullptr, 3);
  Matrix3x3 out = createYawMatrix(1);
  EXPECT_FALSE(air.calculateRotationMatrix(out));
  EXPECT_NEAR(headingOf(out), 0, 1e-12);
  EXPECT_EQ(levelAfter(air, ISensor::GOOD, 3), ISensor::WRONG);
}

TEST(SpeedAndGyroAndAcc, MagnetometerHeadingPlusTheOffset) {
  SpeedAndGyrAndAccRotationEstimation e(false);
  Vector acc(0, -9.81, 0), gyro(0, 0, 0), mag(1, 0, 0);
  e.setAcc_rel(&acc, 0);
  e.setGyro_rel(&gyro, 0);
  e.setMag_rel(&mag, 0);
  e.setHeadingRecommendation(false, 3.5);
  Matrix3x3 out;
  ASSERT_TRUE(e.calculateRotationMatrix(out));
  EXPECT_NEAR(headingOf(out), 93.5, 1e-6);
  EXPECT_EQ(e.getAxisReliability(), Vector(1, 0.1, 1));
}

TEST(RotationDerivative, RateOfASequenceOfRotations) {
  RotationDerivative d;
  EXPECT_EQ(d.update(createYawMatrix(0.3), 5.0), Vector(0, 0, 0));
  // 0.01 rad in 0.1 s is 0.1 rad/s about the vertical. The first rotation had no predecessor, so
  // its rate is zero.
  const Vector rate = d.update(createYawMatrix(0.31), 5.1);
  EXPECT_NEAR(rate.Y, 0.1, 1e-9);
  EXPECT_NEAR(rate.X, 0, 1e-12);
  // The jump to 2.0 rad would give a huge rate if it were used. An update that does not move time
  // forward returns the last rate, and the stored time stays at 5.1.
  EXPECT_EQ(d.update(createYawMatrix(2.0), 5.1), rate);  // no time passed: unchanged
  EXPECT_EQ(d.update(createYawMatrix(2.0), 5.0), rate);  // time went back
  EXPECT_DOUBLE_EQ(d.getTime(), 5.1);
}

TEST(HighVelocityEstimators, LevelAtRestDegenerateBasesAndRejectedFixes) {
  ManualClock clock;  // the series start at its time, before the times fed however long the run
  struct Case {
    const char* what;
    std::function<IRotationEstimation*()> make;
  } cases[] = {
      {"type 1", [] { return new GpsAndAccAtHighVelocitiesRotationEstimation; }},
      {"type 3", [] { return new GPSAccHighVelNoBlurRotationEstimation; }},
      {"type 5", [] { return new GPSAccHighVelLowSDRotationEstimation; }},
  };
  for (const Case& c : cases) {
    for (bool onItsSide : {false, true}) {
      for (GPSFilter::FilterResult result : {GPSFilter::ACCEPTED, GPSFilter::REJECTED}) {
        std::unique_ptr<IRotationEstimation> e(c.make());
        const std::string what = std::string(c.what) + (onItsSide ? " on its side" : "") +
                                 (result == GPSFilter::REJECTED ? " rejected" : "");
        // On its side the reading lies within about 0.6° of the device's x axis, which leaves no
        // usable basis for the attitude.
        Vector rel = onItsSide ? Vector(-9.81, 0.1, 0) : Vector(0, -9.81, 0), abs(0, 9.81, 0);
        double track = 90, speed = 30;
        for (double t = 98; t <= 100.001; t += 0.01) e->setAcc_rel(&rel, t);
        // The three estimators do not all use the same inputs, so the full set is fed to each. The
        // one vector also serves as a velocity; as it is the same at both fixes, it adds no
        // vertical acceleration.
        e->setBluredAcc_rel(&rel, 100);
        for (double t : {99.0, 100.0}) {
          e->setAverageAcc_abs(&abs, t - 1, t);
          e->setAverageGroundtrack(&track, t, t - 1);
          e->setAverageGroundspeed(&speed, t, t - 1);
          e->setAverageVel_abs(&abs, t - 1, t);
        }
        e->setGPSFilterResult(result);
        // A pitch of 1 rad makes m11 = cos 1 = 0.54, so an untouched matrix can be told from a
        // level one, where it is 1.
        Matrix3x3 out = createPitchMatrix(1);
        const bool valid = e->calculateRotationMatrix(out);
        // A rejected fix and a degenerate basis both make the result invalid, but only the second
        // leaves the matrix alone. After a rejected fix the level attitude is still written, and
        // the reliability tells the difference.
        EXPECT_EQ(valid, !onItsSide && result == GPSFilter::ACCEPTED) << what;
        if (onItsSide) {
          EXPECT_NEAR(out.m11, std::cos(1.0), 1e-12) << what << ": untouched";
        } else {
          EXPECT_NEAR(headingOf(out), 90, 1e-6) << what;
          EXPECT_NEAR(out.m11, 1, 1e-6) << what;
        }
        EXPECT_EQ(e->getAxisReliability(), result == GPSFilter::ACCEPTED ? Vector(1, 1, 1) : Vector(0.1, 0, 0))
            << what;
      }
    }
  }
}

TEST(HighVelocityEstimators, VerticalGPSAccelerationOfTheLowDeviationEstimator) {
  // Vertical speeds 0 and v one second apart (and 1 m/s² forward): +12 m/s² is limited to 19.62 in
  // all, +2 gives 11.81, -10 and -9.80 give nothing.
  struct Case {
    // Gravity's 9.81 is added to the vertical acceleration: 12 gives 21.81, held to 19.62, and 2
    // gives 11.81. -10 leaves less than zero and -9.80 only 0.01, too little for a direction, so
    // both are invalid.
    double vertical;
    bool valid;
    double absoluteY;
  } cases[] = {{12, true, 19.62}, {2, true, 11.81}, {-10, false, 0}, {-9.80, false, 0}};
  for (const Case& c : cases) {
    GPSAccHighVelLowSDRotationEstimation e;
    Vector rel(0, -9.81, 0), v0(0, 0, 0), v1(0, c.vertical, 0);
    for (double t = 98; t <= 100.001; t += 0.01) e.setAcc_rel(&rel, t);
    double speed0 = 30, speed1 = 31, track = 0;
    e.setAverageGroundspeed(&speed0, 99, 99);
    e.setAverageGroundtrack(&track, 99, 99);
    e.setAverageVel_abs(&v0, 99, 99);
    e.setAverageGroundspeed(&speed1, 100, 100);
    e.setAverageGroundtrack(&track, 100, 100);
    e.setAverageVel_abs(&v1, 100, 100);
    e.setGPSFilterResult(GPSFilter::ACCEPTED);
    Matrix3x3 out;
    EXPECT_EQ(e.calculateRotationMatrix(out), c.valid) << c.vertical;
    if (!c.valid) continue;
    // The device's up direction turns into the absolute acceleration's.
    const Vector expected = Vector(0, c.absoluteY, 1).normalize();
    const Vector up = out * Vector(0, 1, 0);
    EXPECT_NEAR(up.Y, expected.Y, 1e-9) << c.vertical;
    EXPECT_NEAR(up.Z, expected.Z, 1e-9) << c.vertical;
  }
}

TEST(HighVelocityEstimators, BlurWidthFollowsTheGPSRhythm) {
  GpsAndAccAtHighVelocitiesRotationEstimation e;
  e.setGPSSigmaOverT(1.0);
  Vector abs(0, 9.81, 0);
  // Each call gives the two ends of an interval, here in falling order, and its middle is what
  // counts: 100.5 to 103.5. Four middles span three intervals, so the width is 3 / 3 = 1 s, and
  // the capacity is 1000 for each second of the span.
  for (double t = 100; t <= 103; t += 1) e.setAverageAcc_abs(&abs, t + 1, t);
  EXPECT_DOUBLE_EQ(e.getBlurWidth(), 1.0);
  EXPECT_EQ(e.getListCapacity(), 3000);
  e.setAverageAcc_abs(&abs, 105, 105);  // no interval: nothing changes
  // The new middle is 104.25 and the oldest of the four is now 101.5, so the span is 2.75 s: a
  // capacity of 2750 and a width of 0.917 s.
  e.setAverageAcc_abs(&abs, 104, 104.5);
  EXPECT_EQ(e.getListCapacity(), 2750);
  EXPECT_NEAR(e.getBlurWidth(), (104.25 - 101.5) / 3, 1e-12);
  // A ratio of 0.05 acts as 0.1, its lower limit. With the middles now running from 102.5 to
  // 105.5, the width is 0.1 · 3 / 3 = 0.1 s.
  e.setGPSSigmaOverT(0.05);
  e.setAverageAcc_abs(&abs, 105, 106);
  EXPECT_NEAR(e.getBlurWidth(), 0.1 * (105.5 - 102.5) / 3, 1e-12);
}
