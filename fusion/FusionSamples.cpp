/*
 * Reads a pass's raw sensor values and turns them into filtered pressures, an airspeed and blurred
 * vectors. read fetches and corrects the values; updateLists then adds them to sample lists whose
 * smoothed results carry their own times. When there is no gyro, a turn rate is derived from the
 * GNSS ground track instead.
 */
#include "FusionSamples.h"

#include "GPS_Data.h"
#include "IRawSource.h"
#include "PressureDifferenceCalibration.h"
#include "airData.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

using Vector = FusionSamples::Vector;

namespace {

constexpr double VECTOR_SPACING = 0.001;
constexpr double JERK_SIGMA = 0.667;
constexpr double TRACK_SPACING = 0.025;
constexpr double TRACK_SIGMA = 1.0;
constexpr double FILTER_STEP = 0.001;
// Decay rates of the pressure filters per second: ln 5 inside, ln 10 for the pitot-static pair.
constexpr double INSIDE_PRESSURE_RATE = 1.6094379124341003;
constexpr double PITOT_STATIC_RATE = 2.3025850929940455;

// Gives a fresh list per call, so that the two acceleration lists do not share one.
SampleList<Vector>* newJerkList() { return new SampleList<Vector>(Vector(0, 0, 0), 0, nullptr, VECTOR_SPACING, JERK_SIGMA); }

}  // namespace

FusionSamples::FusionSamples(const FusionSettings& settings)
    : insidePressureFilter(INSIDE_PRESSURE_RATE, FILTER_STEP),
      staticFilter(PITOT_STATIC_RATE, FILTER_STEP),
      totalFilter(PITOT_STATIC_RATE, FILTER_STEP),
      magList(Vector(0, -1, 0), 0, nullptr, VECTOR_SPACING, settings.magSigma),
      accList(Vector(0, -1, 0), 0, newJerkList(), VECTOR_SPACING, settings.accSigma),
      secondAccList(Vector(0, -1, 0), 0, newJerkList(), VECTOR_SPACING, settings.accSigma),
      gyroList(Vector(0, 0, 0), 0, nullptr, VECTOR_SPACING, settings.angularSigma),
      trackList(0.0, 0, new SampleList<double>(0.0, 0, nullptr, TRACK_SPACING, TRACK_SIGMA), TRACK_SPACING,
                TRACK_SIGMA, true) {
  // Static and total pressure start out equal, so their difference, on which airspeed rests,
  // begins at zero and not at a random value.
  for (auto* filter : {&insidePressureFilter, &staticFilter, &totalFilter})
    filter->reset(units::STANDARD_PRESSURE_HECTOPASCAL);
}

void FusionSamples::read(IRawSource& source, double now, const PressureDifferenceCalibration& pressureCalibration) {
  readPressures(source, now, pressureCalibration);
  oatAvailable = source.getOAT(oat);
  accAvailable = source.getAcc(acc);
  gyroAvailable = source.getGyro(gyro);
  magAvailable = source.getMag(mag);
  // Needs the filtered pressures and the outside temperature of this pass, so it has to follow
  // both reads.
  computeAirspeed();
  source.getIntegratedMatrix(integrated);
  // The zeros give an empty interval ending now if the source leaves the times unset.
  double t0 = 0, t1 = 0;
  source.getDeltaMatrix(delta, t0, t1);
  // The interval is moved to end now: the source's clock is not the fusion's.
  deltaStart = now - (t1 - t0);
  deltaEnd = now;
}

void FusionSamples::readPressures(IRawSource& source, double now,
                                  const PressureDifferenceCalibration& pressureCalibration) {
  temperatureAvailable = source.getTemperature(temperature);
  insidePressureAvailable = source.getPressure(insidePressure);
  if (insidePressureAvailable) insidePressureFilter.update(insidePressure, now);
  staticAvailable = source.getStaticPressure(staticPressure);
  totalAvailable = source.getTotalPressure(totalPressure);
  // Copied before the correction below is handed the same members, so the measured values remain
  // available.
  uncorrectedStatic = staticPressure;
  uncorrectedTotal = totalPressure;
  bothPressures = staticAvailable && totalAvailable;
  // The correction works on the pair; a single available pressure goes into its filter
  // uncorrected.
  if (bothPressures) pressureCalibration.correct(staticPressure, totalPressure);
  if (staticAvailable) staticFilter.update(staticPressure, now);
  if (totalAvailable) totalFilter.update(totalPressure, now);
}

void FusionSamples::computeAirspeed() {
  // Without both pressures the last airspeed stays, so readers have to check bothPressures first.
  if (!bothPressures) return;
  // True airspeed depends on air density and so needs the outside temperature; without it the
  // indicated airspeed stands in.
  airspeed = oatAvailable ? calcTrueAirspeedFromPressure(totalFilter.getValue(), staticFilter.getValue(), oat)
                          : calcIndicatedAirspeed(totalFilter.getValue(), staticFilter.getValue());
}

void FusionSamples::updateLists(const GPS_Data& fix, double now) {
  accList.addSample(acc, intakeTime);
  blurredAcc = accList.calcLastValueBlured();
  blurredAccTime = accList.getBlurredTime();
  // The second list smooths the first one's result again, and takes the blurred time because
  // smoothing refers to a moment other than the intake.
  secondAccList.addSample(blurredAcc, blurredAccTime);
  magList.addSample(mag, intakeTime);
  blurredMag = magList.calcLastValueBlured();
  blurredMagTime = magList.getBlurredTime();
  if (gyroAvailable) {
    gyroList.addSample(gyro, intakeTime);
    blurredGyro = gyroList.calcLastValueBlured();
    blurredGyroTime = gyroList.getBlurredTime();
    return;
  }
  // Fallback without a gyro: the slope of the ground track serves as the turn rate. The stamp is
  // converted from ms to s so that the slope is per second.
  trackList.addSample(fix.groundTrack, fix.timeStamp / 1000.0);
  // Only the rotation about the vertical axis can be had this way; the other two stay zero. A turn
  // of 3 degrees per second becomes about 0.052 rad/s.
  blurredGyro = Vector(0, trackList.getDerivative()->newest().value / DEGREES_PER_RADIAN, 0);
  blurredGyroTime = now;
}
