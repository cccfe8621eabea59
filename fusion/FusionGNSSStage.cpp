/*
 * Turns the raw GNSS fix of a pass into a judged, smoothed and extrapolated one. run comes first,
 * because it filters the fix and sets the two ages that the quality, usability and publishing
 * steps read. Accepted new fixes feed a three-deep history, from which velocity and acceleration
 * are derived for the estimators and for dead reckoning between fixes. endPass has to come last:
 * until then the previous time stamp, verdict and source must still be those of the pass before.
 */
#include "FusionGNSSStage.h"

#include "ExtendedAccelerationSubfilter.h"
#include "FusionConstants.h"
#include "FusionData.h"
#include "FusionEstimators.h"
#include "FusionPass.h"
#include "FusionSamples.h"
#include "IRotationEstimation.h"
#include "UnitConverter.h"
#include "diagnostics.h"
#include "fusionFunctions.h"
#include "magneticModel.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

using Vector = FusionGNSSStage::Vector;

namespace {

constexpr double LOW_PASS_SIGMA = 1.0 / 3.0;
constexpr double VELOCITY_SPACING = 0.05;
constexpr double VELOCITY_SIGMA = 0.6666666666666666;
constexpr double ACCELERATION_SIGMA = 1.0;
// Currency: seconds since the last accepted fix, milliseconds since the last new fix, PDOP.
constexpr double MAX_SINCE_ACCEPTED = 3.0;
constexpr uint32_t MAX_SINCE_FIX_MS = 3000;
constexpr double MAX_PDOP = 8.0;
constexpr int GNSS_STAGE_MIN_SATELLITES = 4;
// Knots above which a fix that is not good is bad rather than stationary.
constexpr double STATIONARY_SPEED = 5.0;
// A good fix counts as GOOD for the warning level this long after it was accepted (s).
constexpr double GOOD_LEVEL_AGE = 2.5;
// Dead reckoning: the acceleration decays by 0.85 per second, with time constant tau (s).
constexpr double DECAY_EXPONENT = -0.16251892949777494;
// TAU is -1 / DECAY_EXPONENT and TAU_SQUARED its square, so the three constants have to change
// together.
constexpr double TAU = 6.153129380622034;
constexpr double TAU_SQUARED = 37.8610011746741;
// Vertical speeds (m/s) that end the extrapolation.
constexpr double MAX_VERTICAL_SPEED = 30.0;
constexpr double STEEP_VERTICAL_SPEED = 20.0;
// A published fix is advanced only when it is this old (ms).
constexpr uint32_t ADVANCE_AFTER_MS = 10;
constexpr double VARIATION_REFRESH = 60.0;
// Pitot check: knots of ground speed, m/s of airspeed.
constexpr double PITOT_GROUND_SPEED = 40.0;
constexpr double PITOT_AIRSPEED = 9.71922247059976;

}  // namespace

// The histories are filled with the set-up time, so they can be indexed from the first pass; the
// equal times they start with are caught where a time difference divides.
FusionGNSSStage::FusionGNSSStage(const FusionSettings& settings, double setUpTime)
    : settings(settings),
      lowPassFilter(LOW_PASS_SIGMA),
      accelerationFilter(new ExtendedAccelerationSubfilter(fusion::GRAVITY * settings.maxAcc)),
      positions(3, ChartPosition{0, 0}),
      altitudes(3, 0.0),
      tracks(3, 0.0),
      speeds(3, 0.0),
      times(3, setUpTime),
      blurredVelocities(2, Vector(0, 0, 0)),
      velocityTimes(2, setUpTime),
      velocityList(Vector(0, 0, 0), 0, nullptr, VELOCITY_SPACING, VELOCITY_SIGMA),
      accelerationList(Vector(0, 0, 0), 0, nullptr, VELOCITY_SPACING, ACCELERATION_SIGMA),
      lastAcceptedTime(setUpTime) {
  // The stage keeps its own pointer to the subfilter as well, because filterFix feeds it the
  // measured acceleration.
  filter.addSubFilter(accelerationFilter);
}

void FusionGNSSStage::run(FusionPass& pass, const FusionSamples& samples, FusionEstimators& estimators) {
  // Comes before filtering, so that the first fix of a new source is not judged against the old
  // one's track. previousSource starts as null, so the first pass with a source counts as a change
  // too.
  if (pass.gpsSource != previousSource) onSourceChange(pass);
  filterFix(pass, samples);
  const GPSFilter::QualityRating rating = filter.getGPSQualityRating();
  estimators.forEach([this, rating](IRotationEstimation& e) {
    e.setGPSFilterResult(result);
    e.setGPSFilterRating(rating);
  });
  // A new time stamp is what marks an arrival; a source that repeats its last fix lets
  // sinceLastFix grow.
  if (pass.fix.timeStamp != previousTimeStamp) lastArrivalMs = pass.nowMs;
  sinceLastFix = TimeDiff(pass.nowMs, lastArrivalMs);
  sinceAccepted = pass.now - lastAcceptedTime;
  judgeQuality(pass);
  if (isNewAcceptedFix(pass)) updateVelocities(pass, estimators);
}

void FusionGNSSStage::onSourceChange(const FusionPass& pass) {
  diag("Change of gps source\n");
  // Filling all three places with the same fix removes the old source's positions, which would
  // otherwise give a huge false climb or speed at the switch. If the filter leaves this fix
  // unchanged, isNewAcceptedFix does not count it as a move.
  for (int i = 0; i < 3; ++i) pushHistory(pass.fix, pass.now);
  for (int i = 0; i < 2; ++i) {
    blurredVelocities.push(Vector(0, 0, 0));
    velocityTimes.push(pass.now);
  }
  acceleration = Vector(0, 0, 0);
  if (settings.useGPSFilter) filter.reset();
}

void FusionGNSSStage::filterFix(FusionPass& pass, const FusionSamples& samples) {
  result = GPSFilter::ACCEPTED;
  if (!settings.useGPSFilter) return;
  // The subfilter needs this pass's acceleration before filter.filter runs, since the verdict is
  // made there.
  if (samples.accAvailable) accelerationFilter->setRelativeAcceleration(samples.acc, pass.now);
  result = filter.filter(&pass.fix, pass.now);
  if (filter.getCurrentData()) pass.fix = *filter.getCurrentData();
  // On rejection the low-pass filter supplies the fix for the pass, and lastAcceptedTime stays
  // put, so sinceAccepted keeps growing.
  if (result == GPSFilter::REJECTED) {
    pass.fix = lowPassFilter.popLast();
    return;
  }
  lastAcceptedTime = pass.now;
  // The entries from before a rejection no longer count as a continuous track: three new fixes are
  // needed before dead reckoning and vertical speed resume.
  if (previousResult == GPSFilter::REJECTED) historyCount = 0;
}

void FusionGNSSStage::judgeQuality(FusionPass& pass) {
  const GPS_Data& fix = pass.fix;
  // The stricter of the two age limits wins: a timeout of 500 ms allows 1500 ms, while one of 2000
  // ms is still held to MAX_SINCE_FIX_MS.
  const bool current = sinceAccepted <= MAX_SINCE_ACCEPTED && sinceLastFix <= MAX_SINCE_FIX_MS &&
                       fix.pdop < MAX_PDOP && sinceLastFix <= 3u * static_cast<uint32_t>(settings.timeout) &&
                       fix.fixQuality != 0;
  const bool wasBad = quality == BAD;
  // A fix that misses GOOD is split by satellites and speed. With 10 satellites and a PDOP of 9 it
  // is STATIONARY at 2 knots but BAD at 8 knots; with 3 satellites it is BAD at any speed.
  if (current && fix.satelliteCount >= GNSS_STAGE_MIN_SATELLITES && fix.altitudeAvailable && fix.positionAvailable) {
    quality = GOOD;
    badReported = false;
  } else if (fix.satelliteCount < GNSS_STAGE_MIN_SATELLITES || fix.groundSpeed > STATIONARY_SPEED) {
    reportBad(pass);
  } else {
    quality = STATIONARY;
    badReported = false;
  }
  // Only entering or leaving BAD matters here; a change between GOOD and STATIONARY does not flag
  // the details.
  if (wasBad != (quality == BAD)) pass.detailsChanged = true;
}

void FusionGNSSStage::reportBad(FusionPass& pass) {
  quality = BAD;
  pass.messages << "Warning: Bad gps / Low pose accuracy.\n";
  pass.warning = true;
  // The user's warning is repeated in every bad pass, but the reasons are logged once per bad
  // spell; judgeQuality clears the flag when the spell ends.
  if (badReported) return;
  badReported = true;
  const GPS_Data& fix = pass.fix;
  std::string reasons = "Reason:\n";
  if (sinceAccepted > MAX_SINCE_ACCEPTED)
    reasons += "iterationTime-lastGPSNotUnacceptedTime:" + std::to_string(sinceAccepted) + "\n";
  if (sinceLastFix > MAX_SINCE_FIX_MS) reasons += "timeSinceLastGPS: " + std::to_string(sinceLastFix) + "\n";
  if (fix.pdop >= MAX_PDOP) reasons += "gpsData.PDOP: " + std::to_string(fix.pdop) + "\n";
  if (sinceLastFix > 3u * static_cast<uint32_t>(settings.timeout))
    reasons += "timeSinceLastGPS: " + std::to_string(sinceLastFix) + "\n";
  if (fix.fixQuality == 0) reasons += "gpsData.quality: " + std::to_string(fix.fixQuality) + "\n";
  if (fix.satelliteCount < GNSS_STAGE_MIN_SATELLITES) reasons += "gpsData.satamount: " + std::to_string(fix.satelliteCount) + "\n";
  if (!fix.altitudeAvailable) {
    reasons += "gpsData.altavail: " + std::to_string(fix.altitudeAvailable) + "\n";
    reasons += "gpsData.posavail: " + std::to_string(fix.positionAvailable) + "\n";
  }
  diagText(reasons);
}

// This limit is tighter than the one for quality: a fix accepted 2.7 s ago can still have quality
// GOOD and yet gives MAYBE_WRONG.
ISensor::WarningLevel FusionGNSSStage::getWarningLevel() const {
  return quality == GOOD && sinceAccepted < GOOD_LEVEL_AGE ? ISensor::GOOD : ISensor::MAYBE_WRONG;
}

bool FusionGNSSStage::isNewAcceptedFix(const FusionPass& pass) const {
  const GPS_Data& fix = pass.fix;
  // Exact comparison is intended for repeats: a fix at the very same place and height as the
  // newest entry is not added, even with a new time stamp.
  const bool moved = fix.longitude != positions[0].longitude || fix.latitude != positions[0].latitude ||
                     fix.altitude != altitudes[0];
  return result == GPSFilter::ACCEPTED && moved && fix.timeStamp != previousTimeStamp;
}

// The five buffers are pushed together, so that one index means the same fix in each of them.
void FusionGNSSStage::pushHistory(const GPS_Data& fix, double now) {
  positions.push(ChartPosition{fix.longitude, fix.latitude});
  altitudes.push(fix.altitude);
  tracks.push(fix.groundTrack);
  speeds.push(fix.groundSpeed);
  times.push(now);
}

void FusionGNSSStage::updateVelocities(FusionPass& pass, FusionEstimators& estimators) {
  // The count stops at the buffers' length; 3 means that the whole history comes from fixes added
  // since the last restart.
  historyCount = std::min(historyCount + 1, 3);
  pushHistory(pass.fix, pass.now);
  double speed = speeds[0] * fusion::METRES_PER_SECOND_PER_KNOT;
  // Track runs clockwise from north, so sine gives east (x) and cosine north (z): a track of 90
  // degrees puts the whole speed into x.
  const double theta = tracks[0] / DEGREES_PER_RADIAN;
  // Two entries with the same time would divide by zero, so they count as no climb. From 100 to
  // 104 in 2 s gives 2.
  const double climb = times[0] == times[1] ? 0 : (altitudes[0] - altitudes[1]) / (times[0] - times[1]);
  const double velocityTime = 0.5 * times[2] + 0.5 * times[1];
  velocityTimes.push(velocityTime);
  velocityList.addSample(Vector(std::sin(theta) * speed, climb, std::cos(theta) * speed), velocityTime);
  blurredVelocities.push(velocityList.calcLastValueBlured());
  const double span = velocityTimes[0] - velocityTimes[1];
  // The change between the last two blurred velocities over their time span: from 50 to 53 m/s in
  // 1.5 s gives 2 m/s². deadReckon uses this value too.
  acceleration = span == 0 ? Vector(0, 0, 0) : (blurredVelocities[0] - blurredVelocities[1]) / span;
  accelerationList.addSample(acceleration, 0.5 * (velocityTimes[0] + velocityTimes[1]));
  // Gravity is added on the upward axis, so unaccelerated motion gives (0, g, 0) and not a zero
  // vector.
  Vector absolute = accelerationList.calcLastValueBlured() + Vector(0, fusion::GRAVITY, 0);
  Vector velocity = blurredVelocities[0];
  double track = pass.fix.groundTrack;
  // The pointers passed here lead to locals and end with this call, so an estimator must not hold
  // on to them.
  estimators.forEach([&](IRotationEstimation& e) {
    e.setAverageAcc_abs(&absolute, velocityTimes[1], velocityTimes[0]);
    e.setAverageVel_abs(&velocity, times[1], times[0]);
    e.setAverageGroundtrack(&track, times[0], times[1]);
    e.setAverageGroundspeed(&speed, times[0], times[1]);
  });
  // The bank members receive track and ground speed only, not the averaged acceleration and
  // velocity.
  for (int i = 0; i < FusionEstimators::BANK_SIZE; ++i) {
    estimators.bankMember(i).setAverageGroundtrack(&track, times[0], times[1]);
    estimators.bankMember(i).setAverageGroundspeed(&speed, times[0], times[1]);
  }
}

void FusionGNSSStage::publishFix(GPS_Data& published, const FusionPass& pass) {
  const GPS_Data& fix = pass.fix;
  // Without a new fix the record is carried forward. The order of the tests below matters:
  // deadReckon runs only with a recent acceptance and a full history, and when it gives up, the
  // record keeps its last values and its time.
  if (fix.timeStamp == previousTimeStamp && (result == GPSFilter::REJECTED || quality == GOOD)) {
    if (sinceAccepted >= GOOD_LEVEL_AGE || historyCount < 3 || deadReckon(published, pass))
      extrapolateTime(published, fix, sinceLastFix);
    return;
  }
  published = fix;
  if (sinceLastFix > ADVANCE_AFTER_MS) extrapolateTime(published, fix, sinceLastFix);
}

// Integrates an acceleration that fades exponentially. With u = 50, a = 2 and dt = 1 s, e is 0.85,
// the speed becomes about 51.85 m/s and the distance about 50.95 m. It starts from the newest
// history entry and not from the published record, so errors do not add up from pass to pass.
bool FusionGNSSStage::deadReckon(GPS_Data& published, const FusionPass& pass) {
  const double dt = sinceLastFix / 1000.0;
  const double e = std::exp(dt * DECAY_EXPONENT);
  const Vector& u = blurredVelocities[0];
  const Vector& a = acceleration;
  const Vector v = u + a * (TAU * (1 - e));
  const Vector d = (u + a * TAU) * dt + a * (TAU_SQUARED * (e - 1));
  const double level = std::sqrt(v.X * v.X + v.Z * v.Z);
  // A climb of 25 m/s is refused at 20 m/s level speed but accepted at 60. Clearing the count
  // keeps dead reckoning off until three more fixes are in, and the record is still untouched at
  // this point.
  if (std::fabs(v.Y) > MAX_VERTICAL_SPEED || (std::fabs(v.Y) > STEEP_VERTICAL_SPEED && level < std::fabs(v.Y))) {
    historyCount = 0;
    return false;
  }
  // X and Z are offsets from the newest fix, whereas Y is the absolute height.
  const ChartPosition p = Vector3df642ChartPosition(positions[0], Vector(d.X, altitudes[0] + d.Y, d.Z));
  published.longitude = p.longitude;
  published.latitude = p.latitude;
  published.altitude = altitudes[0] + d.Y;
  published.groundSpeed = level * units::perMetrePerSecond(units::KNOTS);
  published.groundTrack = pass.fix.groundTrack;
  return true;
}

// Not the same test as GOOD: PDOP and the time of acceptance play no part, but pvtStatus has to be
// set. It relies on sinceLastFix from this pass's run.
bool FusionGNSSStage::judgeUsable(const FusionPass& pass) {
  const GPS_Data& fix = pass.fix;
  usable = sinceLastFix <= 3u * static_cast<uint32_t>(settings.timeout) && fix.fixQuality != 0 &&
           fix.satelliteCount > 3 && fix.pvtStatus != 0 && fix.altitudeAvailable && fix.positionAvailable;
  return usable;
}

void FusionGNSSStage::whileUsable(FusionPass& pass, const FusionSamples& samples) {
  const GPS_Data& fix = pass.fix;
  // variationTime starts at -60, so the first usable pass computes the value at once: at 5 s the
  // difference is already 65.
  if (pass.now - variationTime > VARIATION_REFRESH) {
    magneticVariation =
        calcMagneticVariation(createMagTransform(ChartPosition{fix.longitude, fix.latitude}, fix.altitude)) *
        DEGREES_PER_RADIAN;
    variationTime = pass.now;
  }
  // bothPressures is required because the airspeed keeps its old value when either pressure is
  // absent.
  if (samples.bothPressures && fix.groundSpeed > PITOT_GROUND_SPEED && samples.airspeed < PITOT_AIRSPEED)
    pass.messages << "Warning: Check pitot static connection. High groundspeed + no airspeed.\n";
}

void FusionGNSSStage::publishRecords(FusionData& data, const FusionPass& pass) const {
  // Position and altitude come from the record that publishFix maintains, so they include dead
  // reckoning; the ground speed is taken from the pass's fix.
  const GPS_Data& published = data.gps;
  data.position.longitude = published.longitude;
  data.position.latitude = published.latitude;
  data.position.timeStamp = published.timeStamp;
  data.altitude.altitude = published.altitude;
  data.altitude.timeStamp = published.timeStamp;
  data.groundSpeed.groundSpeed = pass.fix.groundSpeed;
  data.groundSpeed.timeStamp = pass.fix.timeStamp;
  // With a shorter history the last published vertical speed stays in place.
  if (historyCount == 3) data.verticalSpeed.verticalSpeed = blurredVelocities[0].Y;
  data.verticalSpeed.timeStamp = static_cast<uint32_t>(velocityTimes[0] * 1000);
}

bool FusionGNSSStage::isSilenceSettled(double now, uint32_t nowMs) const {
  // Takes the largest limits used by the judgements, so that the age tests have all tipped over. A
  // timeout of 500 ms gives 3000 ms and 3 s; one of 2000 ms gives 6000 ms and 6 s.
  const uint32_t sinceFixLimitMs = std::max(3u * static_cast<uint32_t>(settings.timeout), MAX_SINCE_FIX_MS);
  const double sinceAcceptedLimit = std::max({sinceFixLimitMs / 1000.0, MAX_SINCE_ACCEPTED, GOOD_LEVEL_AGE});
  // A fix the filter takes again in every pass keeps its acceptance young: only a rejected one ages.
  return TimeDiff(nowMs, lastArrivalMs) > sinceFixLimitMs &&
         (result != GPSFilter::REJECTED || now - lastAcceptedTime > sinceAcceptedLimit);
}

// Called too early, this would make a new fix look already seen to publishFix, which would then
// not copy it.
void FusionGNSSStage::endPass(const FusionPass& pass) {
  previousResult = result;
  previousTimeStamp = pass.fix.timeStamp;
  previousSource = pass.gpsSource;
}
